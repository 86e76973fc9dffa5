#pragma once
// Runs the current test once more in a child process of its own, with some
// environment changed: for what a process decides once at its start (the
// media backend, the GStreamer plugin registry), or for what must be seen
// from outside the process (that it ends). The test body asks InTestChild()
// to tell the two runs apart:
//
//   if (!kvtest::InTestChild()) {
//       const auto child = kvtest::RunTestInChild({ "NAME=value" });
//       EXPECT_TRUE(child.passed) << child.output;
//       return;
//   }
//   ... the checks, in the child ...

#include "support/TempDir.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace kvtest
{

struct ChildRun {
    bool passed = false; // exited with 0 after running the test
    std::string output; // stdout and stderr, or why it did not start
};

// `env` holds "NAME=value" entries that replace or add to this process's.
// Waits for the child to end.
ChildRun RunTestInChild(const std::vector<std::string>& env);
bool InTestChild();

// The same, started and left to run while the test acts on it (stops it
// with SIGSTOP, feeds its ports): the caller waits for it as long as it
// chooses. A child still running when this goes is killed.
class TestChild
{
public:
    explicit TestChild(const std::vector<std::string>& env);
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    pid_t Pid() const { return pid_; } // -1 when it did not start
    // Waits at most `waitMs` (no limit when negative); true once it has ended.
    bool WaitEnded(int waitMs);
    // How it ran, once it has ended; what it wrote so far while it runs.
    ChildRun Result() const;
    // Waits for it to end, however long, and tells how it ran.
    ChildRun Wait();

private:
    TempDir dir_;
    std::string log_;
    std::string failure_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

} // namespace kvtest
