#include "vcl/menus.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>

#include <algorithm>

TShortCut ShortCut(Word key, unsigned shift) {
    TShortCut s = key;
    if (shift & ssShift) s |= scShift;
    if (shift & ssCtrl) s |= scCtrl;
    if (shift & ssAlt) s |= scAlt;
    return s;
}

namespace {
std::string KeyName(Word key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= VK_F1 && key <= VK_F12) return "F" + IntToStr(key - VK_F1 + 1);
    static const struct {
        Word key;
        const char* name;
    } names[] = {{VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
                 {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
                 {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
                 {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};
    for (auto& n : names)
        if (n.key == key) return n.name;
    return std::string();
}
} // namespace

std::string ShortCutToText(TShortCut s) {
    std::string name = KeyName(s & 0x1FFF);
    if (name.empty()) return std::string();
    std::string text;
    if (s & scShift) text += "Shift+";
    if (s & scCtrl) text += "Ctrl+";
    if (s & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    for (unsigned mods = 0; mods < 8; ++mods)
        for (Word k = 1; k < 256; ++k) {
            TShortCut s =
                static_cast<TShortCut>(k | ((mods & 1) ? scShift : 0) | ((mods & 2) ? scCtrl : 0) |
                                       ((mods & 4) ? scAlt : 0));
            if (!KeyName(k).empty() && SameText(ShortCutToText(s), text)) return s;
        }
    return 0;
}

// --- TMenuItem ---

namespace vcl_detail {
class MenuAction : public QAction {};
class MenuPopup : public QMenu {};

QAction* Access::Action(const TMenuItem& item) {
    return item.action_;
}
QMenu* Access::SubMenu(const TMenuItem& item) {
    return item.menu_;
}
} // namespace vcl_detail

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), action_(new vcl_detail::MenuAction()) {
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        if (items_.empty()) Click();
    });
}

TMenuItem::~TMenuItem() {
    for (TMenuItem* child : items_)
        child->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
    delete menu_;
    delete action_;
}

void TMenuItem::Rebuild() {
    const bool separator = caption_ == "-";
    action_->setSeparator(separator);
    // A separator with text is drawn as a titled section by some styles.
    QString text = separator ? QString() : AnsiToQString(caption_);
    if (shortCut_) text += "\t" + AnsiToQString(ShortCutToText(shortCut_));
    action_->setText(text);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    Rebuild();
}
void TMenuItem::SetChecked(bool v) {
    checked_ = v;
    if (v && radioItem_ && parent_)
        for (TMenuItem* sib : parent_->items_)
            if (sib != this && sib->radioItem_ && sib->groupIndex_ == groupIndex_)
                sib->SetChecked(false);
    Rebuild();
}
void TMenuItem::SetEnabled(bool v) {
    enabled_ = v;
    Rebuild();
}
void TMenuItem::SetVisible(bool v) {
    visible_ = v;
    Rebuild();
}
void TMenuItem::SetShortCut(TShortCut s) {
    shortCut_ = s;
    Rebuild();
}

void TMenuItem::Attach(TMenuItem* item, int index) {
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (!menu_) {
        menu_ = new vcl_detail::MenuPopup();
        // The menu title's event runs before its menu drops down.
        QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { Click(); });
        action_->setMenu(menu_);
    }
    QAction* before =
        index + 1 < Count() ? items_[static_cast<size_t>(index + 1)]->action_ : nullptr;
    menu_->insertAction(before, item->action_);
    if (ItemsChanged) ItemsChanged();
}

void TMenuItem::Add(TMenuItem* item) {
    Attach(item, Count());
}
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
    Attach(item, index);
}

void TMenuItem::Delete(int index) {
    if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
    Remove(items_[static_cast<size_t>(index)]);
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    if (menu_) menu_->removeAction(item->action_);
    item->parent_ = nullptr;
    if (ItemsChanged) ItemsChanged();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Click() {
    if (!enabled_) return;
    if (OnClick) Dispatch([this] { OnClick(this); });
}

TMenuItem* TMenuItem::FindShortCut(TShortCut s) {
    if (!visible_ || !enabled_) return nullptr;
    if (shortCut_ == s && items_.empty()) return this;
    for (TMenuItem* child : items_)
        if (TMenuItem* hit = child->FindShortCut(s)) return hit;
    return nullptr;
}

// --- menus ---

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}
TMenu::~TMenu() {
    delete items_;
}

struct TMainMenu::Bar {
    QPointer<QMenuBar> bar; // the form that shows it owns it
};

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), bar_(std::make_unique<Bar>()) {
    items_->ItemsChanged = [this] { Rebuilt(); };
}

TMainMenu::~TMainMenu() = default;

QMenuBar* vcl_detail::Access::MenuBar(TMainMenu& menu, QWidget* parent) {
    QPointer<QMenuBar>& bar = menu.bar_->bar;
    if (!bar) {
        bar = new QMenuBar(parent);
        // The bar is the system's, above the client area: it keeps the menu colours whatever
        // colour the form has.
        QPalette pal = bar->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            pal.setColor(role, ToQColor(clMenu));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
                pal.setColor(group, role, ToQColor(clMenuText));
        bar->setPalette(pal);
    } else if (bar->parentWidget() != parent)
        bar->setParent(parent);
    menu.Rebuilt();
    return bar;
}

void TMainMenu::Rebuilt() {
    QMenuBar* bar = bar_->bar;
    if (!bar) return;
    bar->clear();
    for (int i = 0; i < items_->Count(); ++i)
        bar->addAction(ActionOf(items_->Items(i)));
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) Dispatch([this] { OnPopup(this); });
    if (SubMenuOf(items_)) SubMenuOf(items_)->popup(QPoint(x, y));
}
