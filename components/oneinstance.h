#pragma once
// TOneInstance: keeps a program from running twice on one machine. Placed on a form, it finds
// the first copy while the form is loaded, brings that copy's application window back
// (restored when minimised, else to the top) and ends the second copy.

#include "vcl/classes.h"
#include "vcl/sysutils.h"

#include <cstdint>
#include <functional>
#include <string>

// Raised only while the component is placed in design state.
class TFormNotOwner : public Exception {
public:
    TFormNotOwner() : Exception("The owner of TOneInstance Component is not a TForm") {}
};
class TDuplicateComponent : public Exception {
public:
    TDuplicateComponent() : Exception("There is already a TOneInstance component on this Form") {}
};

// Called in a second copy; AbortInst arrives true, false keeps the copy running.
using TSecondProc = std::function<void(TObject* Sender, bool& AbortInst)>;

class TOneInstance : public TComponent {
public:
    // designing: the component is being placed in a form designer, where it only checks
    // its placement.
    explicit TOneInstance(TComponent* AOwner, bool designing = false);

    bool ActivatePrevious() const { return activatePrevious_; }
    void SetActivatePrevious(bool v) { activatePrevious_ = v; }
    const std::string& DuplicateMessage() const { return duplicateMessage_; }
    void SetDuplicateMessage(const std::string& s) { duplicateMessage_ = s.substr(0, 255); }
    bool DisplayMessage() const { return displayMessage_; }
    void SetDisplayMessage(bool v) { displayMessage_ = v; }
    TSecondProc OnSecondInst;

    // Called once the owner form has set the properties: runs the check.
    virtual void Loaded();
    void CheckPreviousInstance();
    void ActivatePreviousInstance();

private:
    bool activatePrevious_ = false;
    std::string duplicateMessage_;
    bool displayMessage_ = false;
    bool designing_ = false;
};
