/*
 * Holds the one process-wide pointer to the installed seam and hands out a default that throws
 * until a seam is installed. The short message forms each pass their text to whatever ui()
 * returns, with an empty caption. The asking-window scopes and the application title are plain
 * globals with no locking, so they are only used from one thread.
 */
#include "platform/Ui.h"

#include <atomic>
#include <new>
#include <stdexcept>

namespace platform
{

namespace
{

// Stands in until a seam is installed: any dialog at all is a programming
// error (a test that installed no seam, or a dialog before start-up).
class NoUi : public Ui
{
public:
    void message(MessageKind, const std::string& text, const std::string&) override { fail("message", text); }
    bool askYesNo(const std::string& text, const std::string&) override { fail("question", text); }
    bool askOkCancel(const std::string& text, const std::string&) override { fail("question", text); }
    ModalResult askYesNoCancel(const std::string& text, const std::string&) override
    {
        fail("question", text);
    }
    std::optional<std::string> openFile(const FileDialogRequest& r) override { fail("open dialog", r.title); }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override { fail("save dialog", r.title); }
    std::optional<uint32_t> chooseColour(uint32_t) override { fail("colour dialog", {}); }
    bool printDialog() override { fail("print dialog", {}); }
    ModalResult showModal(QDialog&) override { fail("modal dialog", {}); }
    void beep() override { fail("beep", {}); }

private:
    // Because this is [[noreturn]], each override can end here without returning a value. The
    // message names the kind and adds the text when there is one, e.g. "no user interface
    // installed for question: Save changes?".
    [[noreturn]] static void fail(const char* what, const std::string& text)
    {
        throw std::logic_error(
            std::string("no user interface installed for ") + what + (text.empty() ? "" : ": " + text));
    }
};

NoUi noUi;
// Not owned; nullptr means the default stands. It is atomic so a thread reading it while another
// installs a seam sees either the old pointer or the new one.
std::atomic<Ui*> installed { nullptr };

// Modal interactions all run on the GUI thread.
QWidget* asking = nullptr;

// A function-local static is built on its first call, so the title exists whichever file's
// start-up code reaches it first.
std::string& Title()
{
    static std::string title;
    return title;
}

} // namespace

Ui& ui()
{
    Ui* seam = installed.load();
    // Never yields a null reference: with no seam installed, callers get noUi, which throws.
    return seam ? *seam : noUi;
}

Ui* installedUi()
{
    return installed.load();
}

void setUi(Ui* seam)
{
    installed.store(seam);
}

void ShowMessage(const std::string& text)
{
    ui().message(MessageKind::Plain, text, {});
}
void MessageWarning(const std::string& text)
{
    ui().message(MessageKind::Warning, text, {});
}
void MessageError(const std::string& text)
{
    ui().message(MessageKind::Error, text, {});
}
void MessageInformation(const std::string& text)
{
    ui().message(MessageKind::Information, text, {});
}
bool AskYesNo(const std::string& text)
{
    return ui().askYesNo(text, {});
}
void Beep()
{
    ui().beep();
}

// Each scope saves the window it replaces and puts it back on destruction, so scopes nest like a
// stack. With A opened and then B, askingWindow() gives B until B's scope ends, then A again.
AskingWindow::AskingWindow(QWidget* window)
    : previous_(asking)
{
    asking = window;
}

AskingWindow::~AskingWindow()
{
    asking = previous_;
}

QWidget* askingWindow()
{
    return asking;
}

const std::string& ApplicationTitle()
{
    return Title();
}
void SetApplicationTitle(const std::string& title)
{
    Title() = title;
}

std::string ErrorText(const std::exception& error)
{
    // The runtime's own words for its out-of-memory error.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Insufficient memory";
    return error.what();
}

} // namespace platform
