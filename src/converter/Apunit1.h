#pragma once
// The converter window of gridmerk: input and output file names, the run
// options, the input format, and the list of the first conversions. The
// options are remembered in "Gmk.pfg" (file names and datum offsets).

#include "converter/ConversionRun.h"
#include "platform/Ui.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace help
{
class TContextHelpHook;
}

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class TForm1 : public QWidget
{
public:
    // Takes the current folder as the start folder and reads "Gmk.pfg"
    // there.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Starts a script hidden with `folder` as its current folder; true when
    // it started. Replaceable, so tests see what would be started.
    using TScriptStarter = std::function<bool(const std::string& script, const std::string& folder)>;
    TScriptStarter StartScript;

    // Puts the window, its frame included, inside the available area of the
    // screen (a panel's strip left free): over the middle of `near` (korvex's
    // window, frame included, when korvex started gridmerk), else in the
    // middle of the screen. Done again once the window manager has framed
    // the window, with the frame it drew.
    void PlaceOnScreen(const std::optional<QRect>& near);

    // Event handlers, also run directly by tests.
    void FormActivate();
    // Saves "Gmk.pfg" in the remembered folder. False when it cannot be
    // written; the first such failure is said in a box that names the file
    // and the reason, and keeps the window open (closeEvent).
    bool FormClose();
    void startClick();
    void Grid_inClick();
    void ReverseClick();
    void BrowseRepClick();
    void BrowseOpClick();
    void ExitClick();
    void ResetButtonClick();
    void ClearClick();
    void BitBtn1Click();
    void Button1Click();

    // The options of a run as the controls stand.
    converter::TRunOptions RunOptions() const;
    std::vector<std::string> ResultLines() const;
    const converter::TConverter& Converter() const { return converter_; }
    const std::string& StartFolder() const { return startFolder_; }
    const std::string& RememberedFolder() const { return rememberedFolder_; }

    QFrame* Panel1;
    QPushButton *start, *Button1, *BitBtn1, *ResetButton, *Clear, *Exit;
    QLabel* Progress;
    QLineEdit *INFile, *Opfile;
    QToolButton *BrowseRep, *BrowseOp;
    QGroupBox *Action, *Format;
    QRadioButton *TestOnly, *CreateFile, *Grid_in, *Dec_Deg, *Deg_mins, *Deg_mins_secs;
    QSpinBox *SkipFirst, *Line_style, *LatOS, *LongOS;
    QCheckBox *Filter, *Reverse;
    QComboBox* Sep;
    QPlainTextEdit* Results;

    platform::FileDialogRequest OpenDialog1, SaveDialog1;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void LoadOptionFile();
    void ShowSamples(const std::vector<std::string>& lines);
    void AddResult(const std::string& line);
    // Changes to the folder of a file name (as typed, possibly relative).
    static void ChangeToFolderOf(const std::string& fileName);

    // Fits the window with `frame` round it into placeArea_ about placeCentre_.
    void FitPlace(const QMargins& frame);

    // Where PlaceOnScreen put the window, until the window manager has
    // framed it.
    bool placing_ = false;
    QRect placeArea_;
    QPoint placeCentre_;
    converter::TConverter converter_;
    std::string startFolder_;
    std::string rememberedFolder_;
    bool closeRefused_ = false; // a close was refused: the next one leaves
    // The context-help hook on the start folder's "Gmkhelp.chm", for the
    // window's lifetime.
    std::unique_ptr<help::TContextHelpHook> helpHook_;
};
