#pragma once
// A desktop language that writes a decimal comma: German, as a locale the
// suite makes for itself with localedef (the machine need not have it), for
// the tests that show numbers in files, sentences and windows are read and
// written the same under it as under C.
//
//   const std::string folder = kvtest::DecimalCommaLocaleFolder();
//   if (folder.empty())
//       GTEST_SKIP() << kvtest::kNoLocaledef;

#include <optional>
#include <string>
#include <vector>

namespace kvtest
{

inline constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";
inline constexpr const char* kNoLocaledef = "no localedef on this machine to make a German locale";

// The folder to name in LOCPATH that holds kDecimalCommaLocale, made once
// for the build tree; empty when this machine has no localedef. Throws
// std::runtime_error when localedef is there but cannot make the locale.
std::string DecimalCommaLocaleFolder();

// "LANG", "LC_ALL" and "LOCPATH" entries for a child process started on a
// German desktop (RunTestInChild), or for C when `german` is false.
std::vector<std::string> DesktopLanguage(bool german, const std::string& folder);

// This process's C library locale switched to German (every category) for
// the scope, and back to what it was after. Check active(): false when the
// locale could not be set.
class DecimalCommaScope
{
public:
    explicit DecimalCommaScope(const std::string& folder);
    ~DecimalCommaScope();
    DecimalCommaScope(const DecimalCommaScope&) = delete;
    DecimalCommaScope& operator=(const DecimalCommaScope&) = delete;

    bool active() const { return active_; }

private:
    std::string oldLocale_;
    std::optional<std::string> oldLocpath_;
    bool active_ = false;
};

// The C library's decimal separator as the current locale has it.
std::string CurrentDecimalPoint();

} // namespace kvtest
