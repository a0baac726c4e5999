#pragma once
// What a person does with modal forms, message boxes, common dialogs and help: the toolkit
// does it for real; a test installs a driver (the scripted user) that does it by script.

#include <initializer_list>
#include <string>

class TForm;
class TCommonDialog;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };

class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (auto b : buttons)
            bits_ |= 1u << b;
    }
    bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    TMsgDlgButtons operator+(TMsgDlgBtn b) const {
        TMsgDlgButtons r = *this;
        r.bits_ |= 1u << b;
        return r;
    }
    bool operator==(const TMsgDlgButtons& o) const = default;
    unsigned Bits() const { return bits_; }
    std::string ToString() const; // "[mbOK, mbHelp]"

private:
    unsigned bits_ = 0;
};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

const char* MsgDlgTypeName(TMsgDlgType type);

class TUiDriver {
public:
    virtual ~TUiDriver() = default;
    // Called by ShowModal after activation; acts on the form until it has closed.
    virtual void DriveModal(TForm& form) = 0;
    // A message box; returns the modal result of the button chosen.
    virtual int Message(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) = 0;
    // A common dialog's Execute; true when the user confirmed it.
    virtual bool CommonDialog(TCommonDialog& dialog) = 0;
    // A help request (help file and context number); true when the help was shown.
    virtual bool Help(const std::string& helpFile, int context) = 0;
};

// The installed driver, or null when the real toolkit serves.
TUiDriver* UiDriver();
void SetUiDriver(TUiDriver* driver);
