#pragma once
// A full disk for the files this process writes: holds the size limit of its
// files (RLIMIT_FSIZE) for the scope, with SIGXFSZ ignored so an over-long
// write fails with an error instead of ending the test, and puts the old
// limit back at the end of the scope.

#include <csignal>

#include <sys/resource.h>

namespace kvtest
{

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_ {};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace kvtest
