/*
 * Runs the current Google Test test again in a fresh copy of this executable, started from
 * /proc/self/exe with a filter that selects only that test and with the given "NAME=value" entries
 * placed over this process's environment plus a mark that InTestChild() reads. The child's stdout
 * and stderr go to a file in the object's own temporary folder. WaitEnded reaps the child with
 * waitpid, either blocking or polling, and Result reads that file and judges the run only once the
 * child has been reaped. A child still running when the object is destroyed is killed and reaped.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kvtest
{

namespace
{

constexpr const char* kChildMark = "KV_TEST_CHILD=1";

bool SameName(const std::string& a, const char* b)
{
    const std::string::size_type eq = a.find('=');
    // Compares the name together with its '=', so "A=1" replaces "A=2" but not "AB=2".
    return std::string(b).compare(0, eq + 1, a, 0, eq + 1) == 0;
}

} // namespace

bool InTestChild()
{
    const char* mark = std::getenv("KV_TEST_CHILD");
    return mark && std::string(mark) == "1";
}

TestChild::TestChild(const std::vector<std::string>& env)
    : log_(dir_.file("output.txt"))
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();

    // Everything the child needs is made before the fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<std::string> entries = env;
    entries.emplace_back(kChildMark);
    // An inherited entry whose name already appears among the given entries or the mark is
    // dropped, so the given value wins.
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& entry : entries)
            replaced = replaced || SameName(entry, *e);
        if (!replaced)
            entries.emplace_back(*e);
    }
    std::vector<char*> envp;
    // envp and argv point into strings owned by this frame; the child's copy of memory keeps them
    // valid until execve.
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe";
    std::vector<char*> argv { exe.data(), const_cast<char*>(filter.c_str()), nullptr };

    // O_CLOEXEC keeps the parent's descriptor out of other children; the copies made by dup2 onto
    // 1 and 2 do not carry the flag, so the test's output still reaches the file.
    const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure_ = "cannot create " + log_;
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fd);
    if (pid_ < 0)
        failure_ = "cannot fork";
}

TestChild::~TestChild()
{
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        WaitEnded(-1);
    }
}

bool TestChild::WaitEnded(int waitMs)
{
    if (pid_ <= 0 || ended_)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // A negative wait blocks in waitpid; otherwise WNOHANG is polled every 10 ms until the
        // deadline.
        const pid_t done = ::waitpid(pid_, &status_, waitMs < 0 ? 0 : WNOHANG);
        if (done == pid_) {
            ended_ = true;
            return true;
        }
        // An interrupted wait is retried; any other error ends the wait as not ended.
        if (done < 0 && errno != EINTR)
            return false;
        if (waitMs >= 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
        if (waitMs >= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ChildRun TestChild::Result() const
{
    ChildRun run;
    if (!failure_.empty()) {
        run.output = failure_;
        return run;
    }
    run.output = ReadBytes(log_);
    if (!ended_)
        return run;
    if (WIFSIGNALED(status_))
        run.output += "\n(child killed by signal " + std::to_string(WTERMSIG(status_)) + ")";
    // The gtest summary for exactly one passed test is also required, so a filter that matched no
    // test does not count as a pass.
    run.passed = WIFEXITED(status_) && WEXITSTATUS(status_) == 0
        && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    return run;
}

ChildRun TestChild::Wait()
{
    WaitEnded(-1);
    return Result();
}

ChildRun RunTestInChild(const std::vector<std::string>& env)
{
    return TestChild(env).Wait();
}

} // namespace kvtest
