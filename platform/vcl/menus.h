#pragma once
// Main menus, pop-up menus and their items.

#include "vcl/classes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl_detail {
struct Access;
class MenuAction;
class MenuPopup;
}
class TForm;

using TShortCut = Word;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(Word key, unsigned shift); // shift: ssShift | ssCtrl | ssAlt
std::string ShortCutToText(TShortCut shortCut);
TShortCut TextToShortCut(const std::string& text);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption); // "-" is a separator
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut s);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool v) { radioItem_ = v; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c) { helpContext_ = c; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index); // detaches; the owner still frees it
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

    // As the user choosing it: runs OnClick through the dispatcher.
    void Click();
    TNotifyEvent OnClick; // on an item with sub-items: before its menu drops down

    // The enabled, visible item below (or at) this one with the short-cut, or null.
    TMenuItem* FindShortCut(TShortCut s);
    std::function<void()> ItemsChanged; // the platform follows changes of the sub-items

private:
    friend struct vcl_detail::Access;
    void Rebuild();
    void Attach(TMenuItem* item, int index);
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TShortCut shortCut_ = 0;
    int groupIndex_ = 0;
    bool radioItem_ = false;
    int helpContext_ = 0;
    std::string hint_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    vcl_detail::MenuAction* action_ = nullptr;
    vcl_detail::MenuPopup* menu_ = nullptr; // made when the first sub-item comes
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    TMenuItem& Items() { return *items_; }
    // Finds the item with the short-cut that is reachable (visible and enabled all the way).
    TMenuItem* FindShortCut(TShortCut s) { return items_->FindShortCut(s); }

protected:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;
    // For the platform: the form's bar follows the items.
    void Rebuilt();

private:
    friend struct vcl_detail::Access;
    struct Bar; // the bar shown by a form (vcl/private/widgets.h makes it)
    std::unique_ptr<Bar> bar_;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    void Popup(int x, int y);
    TNotifyEvent OnPopup;
};
