#pragma once
// The toolkit side of the class library: what its own units, the help viewer and the tests
// reach behind the public classes. The program never includes it (scripts/check_layers.sh),
// so that it cannot come to depend on Qt.

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"

#include <QString>

#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vcl_detail {
// The one door into the classes' Qt parts.
struct Access {
    static QWidget* Widget(const TControl& control);
    static QAction* Action(const TMenuItem& item) { return item.action_; }
    static QMenu* SubMenu(const TMenuItem& item) { return item.menu_; }
    static QMenuBar* MenuBar(TMainMenu& menu, QWidget* parent);
};
} // namespace vcl_detail

// The Qt widget behind a control.
inline QWidget* WidgetOf(const TControl* control) {
    return vcl_detail::Access::Widget(*control);
}
// The control a widget belongs to (its nearest wrapped ancestor), or null.
TControl* ControlFromWidget(QWidget* widget);

// Key codes between Qt and the program.
Word VirtualKeyOf(int qtKey);
int QtKeyOf(Word virtualKey);
TShiftState ShiftStateOf(unsigned qtModifiers, unsigned qtButtons = 0);

// Accelerator and default/cancel keys of a form; true when consumed.
bool FormKey(TForm& form, int qtKey, unsigned qtModifiers);

// The text of a caption as the toolkit shows it: "&" marks the accelerator, "&&" is an "&".
QString CaptionToQt(const std::string& caption);

// The action and drop-down menu behind a menu item.
inline QAction* ActionOf(const TMenuItem* item) {
    return vcl_detail::Access::Action(*item);
}
inline QMenu* SubMenuOf(const TMenuItem* item) {
    return vcl_detail::Access::SubMenu(*item);
}
// The bar a form shows for its main menu (made on demand, parented to that form).
inline QMenuBar* MenuBarOf(TMainMenu* menu, QWidget* parent) {
    return vcl_detail::Access::MenuBar(*menu, parent);
}

// Handlers run while this lives start at the outermost level, as the user's own (a modal loop,
// a script acting as the user).
class DispatchLevelReset {
public:
    DispatchLevelReset();
    ~DispatchLevelReset();
    DispatchLevelReset(const DispatchLevelReset&) = delete;
    DispatchLevelReset& operator=(const DispatchLevelReset&) = delete;

private:
    int saved_;
};
