#pragma once
// Memory that runs out: holds this process's data size (RLIMIT_DATA: the heap
// and every private writable mapping) to what it uses now plus `spare` bytes
// for the scope, and puts the old limit back at the end of the scope. Code
// that tries to read a huge file whole then gets std::bad_alloc after
// `spare` bytes instead of taking the machine's memory. The limit is taken
// from what the process holds now, so it works under the sanitizers too.

#include <cstdint>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace kvtest
{

class MemoryLimit
{
public:
    explicit MemoryLimit(uint64_t spare)
    {
        ::getrlimit(RLIMIT_DATA, &old_);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(DataBytesNow() + spare);
        if (old_.rlim_max != RLIM_INFINITY && limit.rlim_cur > old_.rlim_max)
            limit.rlim_cur = old_.rlim_max;
        ::setrlimit(RLIMIT_DATA, &limit);
    }
    ~MemoryLimit() { ::setrlimit(RLIMIT_DATA, &old_); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

    // The process's data size now ("VmData" of /proc/self/status), bytes.
    static uint64_t DataBytesNow()
    {
        std::ifstream status("/proc/self/status");
        std::string key;
        uint64_t kilobytes = 0;
        while (status >> key) {
            if (key == "VmData:") {
                status >> kilobytes;
                break;
            }
        }
        return kilobytes * 1024;
    }

private:
    rlimit old_ {};
};

} // namespace kvtest
