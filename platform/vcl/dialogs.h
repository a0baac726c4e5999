#pragma once
// Message boxes and the common dialogs.

#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/uidriver.h"

#include <string>

// A message box with the type's caption and icon; returns the modal result of the button
// pressed. A Help button opens the help file at helpContext and leaves the box open.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
void ShowMessage(const std::string& msg);
// The caption a message box of this type has ("Error", "Warning", "Information", "Confirm").
std::string MessageDlgCaption(TMsgDlgType type);

// Base of the common dialogs. Execute asks the installed driver (the scripted user) or shows
// the real dialog; other units' dialogs derive from it and implement RunDialog.
class TCommonDialog : public TComponent {
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
    bool Execute();
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c) { helpContext_ = c; }
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v) { ctl3D_ = v; }
    // The real dialog of the toolkit.
    virtual bool RunDialog() = 0;

private:
    int helpContext_ = 0;
    bool ctl3D_ = true;
};

enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3,
    ofShowHelp = 1u << 4,
    ofNoValidate = 1u << 5,
    ofAllowMultiSelect = 1u << 6,
    ofExtensionDifferent = 1u << 7,
    ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10,
    ofShareAware = 1u << 11,
    ofNoReadOnlyReturn = 1u << 12,
    ofNoTestFileCreate = 1u << 13
};
using TOpenOptions = unsigned;

// Open dialog over DOS paths. Filter is "Name|*.ext;*.ex2|Other|*.*"; FilterIndex is 1-based.
class TOpenDialog : public TCommonDialog {
public:
    explicit TOpenDialog(TComponent* AOwner);
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& f) { filter_ = f; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int i) { filterIndex_ = i; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& e) { defaultExt_ = e; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& d) { initialDir_ = d; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions o) { options_ = o; }
    TStrings& Files() { return files_; }

    // Checks a chosen name against the options, as the dialog does before it closes: adds the
    // default extension, tests path/file existence. Returns the message to show, or "".
    std::string ValidateChoice(std::string& fileName) const;
    // The filter's (name, patterns) pairs.
    std::vector<std::pair<std::string, std::string>> FilterPairs() const;

    bool RunDialog() override;

protected:
    virtual bool SaveMode() const { return false; }

private:
    std::string fileName_, filter_, defaultExt_, initialDir_, title_;
    int filterIndex_ = 1;
    TOpenOptions options_ = 0;
    TStringList files_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
    bool SaveMode() const override { return true; }
};

enum TFontDialogOption : unsigned {
    fdAnsiOnly = 1u << 0,
    fdTrueTypeOnly = 1u << 1,
    fdEffects = 1u << 2,
    fdFixedPitchOnly = 1u << 3,
    fdForceFontExist = 1u << 4,
    fdNoFaceSel = 1u << 5,
    fdNoOEMFonts = 1u << 6,
    fdNoSimulations = 1u << 7,
    fdNoSizeSel = 1u << 8,
    fdNoStyleSel = 1u << 9,
    fdNoVectorFonts = 1u << 10,
    fdShowHelp = 1u << 11,
    fdWysiwyg = 1u << 12,
    fdLimitSize = 1u << 13,
    fdScalableOnly = 1u << 14
};
using TFontDialogOptions = unsigned;
enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };

class TFontDialog : public TCommonDialog {
public:
    explicit TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
    TFont& Font() { return font_; }
    void SetFont(const TFont& f) { font_ = f; }
    TFontDialogDevice Device() const { return device_; }
    void SetDevice(TFontDialogDevice d) { device_ = d; }
    TFontDialogOptions Options() const { return options_; }
    void SetOptions(TFontDialogOptions o) { options_ = o; }
    int MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(int v) { minFontSize_ = v; }
    int MaxFontSize() const { return maxFontSize_; }
    void SetMaxFontSize(int v) { maxFontSize_ = v; }
    bool RunDialog() override;

private:
    TFont font_;
    TFontDialogDevice device_ = fdScreen;
    TFontDialogOptions options_ = fdEffects;
    int minFontSize_ = 0;
    int maxFontSize_ = 0;
};
