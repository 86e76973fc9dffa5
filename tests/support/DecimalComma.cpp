/*
 * Provides a compiled de_DE UTF-8 locale, named kDecimalCommaLocale, under KV_TEST_LOCALE_DIR so
 * that tests can run with a comma as the decimal point. DecimalCommaLocaleFolder reuses a working
 * copy or builds one with localedef and caches the folder once it is known to work.
 * DecimalCommaScope switches this process to that locale through LOCPATH and restores the previous
 * locale and LOCPATH when it goes. DesktopLanguage gives the matching environment entries for a
 * child process.
 */
#include "support/DecimalComma.h"

#include "support/TempDir.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kvtest
{

namespace
{

std::string FindLocaledef()
{
    const char* path = std::getenv("PATH");
    // The usual system folders are searched after PATH, so localedef is found even with an empty
    // or missing PATH.
    std::string dirs = std::string(path ? path : "") + ":/usr/bin:/usr/sbin:/bin:/sbin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/localedef";
        // An empty segment, as in "a::b", is skipped instead of testing "/localedef".
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::optional<std::string> GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether the folder's locale can be set in this process: a copy left by an
// older C library is made again.
bool Usable(const std::string& folder)
{
    if (!fs::exists(folder + "/" + kDecimalCommaLocale + "/LC_NUMERIC"))
        return false;
    DecimalCommaScope scope(folder);
    return scope.active() && CurrentDecimalPoint() == ",";
}

} // namespace

std::string DecimalCommaLocaleFolder()
{
    static std::string made;
    // Only a success is cached; an empty result lets a later call try again.
    if (!made.empty())
        return made;
    const std::string folder = KV_TEST_LOCALE_DIR;
    if (Usable(folder))
        return made = folder;
    const std::string localedef = FindLocaledef();
    if (localedef.empty())
        return {};
    // Made aside and renamed into place: suites running at the same time
    // may make it together, and one of them wins.
    fs::create_directories(folder);
    TempDir aside;
    const std::string target = aside.file(kDecimalCommaLocale);
    const std::string command
        = "'" + localedef + "' -i de_DE -f UTF-8 '" + target + "' >'" + aside.file("output.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!fs::exists(target + "/LC_NUMERIC"))
        throw std::runtime_error("localedef could not make " + std::string(kDecimalCommaLocale) + " (status "
            + std::to_string(status) + "): " + ReadBytes(aside.file("output.txt")));
    const std::string place = folder + "/" + kDecimalCommaLocale;
    std::error_code ec;
    fs::rename(target, place, ec);
    // A failed rename usually means another suite has already put its copy in place; that copy is
    // kept if it can be set, otherwise it is removed and this one is moved in.
    if (ec && !Usable(folder)) {
        fs::remove_all(place, ec);
        fs::rename(target, place, ec);
    }
    if (!Usable(folder))
        throw std::runtime_error("the locale made by localedef in " + folder + " cannot be set");
    return made = folder;
}

std::vector<std::string> DesktopLanguage(bool german, const std::string& folder)
{
    const std::string name = german ? kDecimalCommaLocale : "C";
    // "C" gives the ordinary point as decimal separator, for the control run.
    return { "LANG=" + name, "LC_ALL=" + name, "LOCPATH=" + folder };
}

// The old locale name is copied at once because the string that setlocale returns may be
// overwritten by the next call.
DecimalCommaScope::DecimalCommaScope(const std::string& folder)
    : oldLocale_(std::setlocale(LC_ALL, nullptr))
    , oldLocpath_(GetEnv("LOCPATH"))
{
    ::setenv("LOCPATH", folder.c_str(), 1);
    active_ = std::setlocale(LC_ALL, kDecimalCommaLocale) != nullptr;
}

DecimalCommaScope::~DecimalCommaScope()
{
    std::setlocale(LC_ALL, oldLocale_.c_str());
    if (oldLocpath_)
        ::setenv("LOCPATH", oldLocpath_->c_str(), 1);
    else
        ::unsetenv("LOCPATH");
}

std::string CurrentDecimalPoint()
{
    return std::localeconv()->decimal_point;
}

} // namespace kvtest
