#pragma once
// The toolkit side of the class library: what its own units, the help viewer and the tests
// reach behind the public classes. The program never includes it (scripts/check_layers.sh),
// so that it cannot come to depend on Qt.

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

class QAction;
class QComboBox;
class QEvent;
class QListView;
class QMenu;
class QMenuBar;
class QPainter;
class QPaintDevice;
class QWidget;

namespace vcl_detail {
// A widget and an event as the public classes pass them: each converts to and from its Qt
// pointer, so that the code behind the classes reads as if it passed that.
struct NativeWidget {
    NativeWidget(QWidget* widget) : qt(widget) {}
    operator QWidget*() const { return qt; }
    QWidget* operator->() const { return qt; }
    QWidget* qt;
};
struct NativeEvent {
    NativeEvent(QEvent* event) : qt(event) {}
    operator QEvent*() const { return qt; }
    QEvent* operator->() const { return qt; }
    QEvent* qt;
};

// What a canvas draws on: null between paints.
struct PaintTarget {
    QPainter* painter = nullptr; // the painter of the device being painted, if any
    QPaintDevice* device = nullptr;
};

// The one door into the classes' Qt parts.
struct Access {
    static QWidget* Widget(const TControl& control);
    static QAction* Action(const TMenuItem& item);
    static QMenu* SubMenu(const TMenuItem& item);
    static QMenuBar* MenuBar(TMainMenu& menu, QWidget* parent);
    static QFont Font(const TFont& font);
    static void SetFont(TFont& font, const QFont& from);
    static QPainter* Painter(const TCanvas& canvas) { return canvas.target_->painter; }
    static void SetPainter(TCanvas& canvas, QPainter* painter) {
        canvas.target_->painter = painter;
    }
    static void SetDevice(TCanvas& canvas, QPaintDevice* device) {
        canvas.target_->device = device;
    }
    static QFont DeviceFont(const TCanvas& canvas);
    static QImage Image(const TGraphic& graphic);
    static void SetImage(TBitmap& bitmap, const QImage& image);
};
} // namespace vcl_detail

// The Qt widget behind a control.
inline QWidget* WidgetOf(const TControl* control) {
    return vcl_detail::Access::Widget(*control);
}
// --- graphics ---

QColor ToQColor(TColor color);
// The font as the toolkit draws it at 96 dpi, and back.
inline QFont QtFontOf(const TFont& font) {
    return vcl_detail::Access::Font(font);
}
inline void SetFontFromQt(TFont& font, const QFont& from) {
    vcl_detail::Access::SetFont(font, from);
}
// The device a canvas paints and its painter (may be null between paints).
inline QPainter* PainterOf(const TCanvas& canvas) {
    return vcl_detail::Access::Painter(canvas);
}
inline void SetPainterOf(TCanvas& canvas, QPainter* painter) {
    vcl_detail::Access::SetPainter(canvas, painter);
}
inline void SetDeviceOf(TCanvas& canvas, QPaintDevice* device) {
    vcl_detail::Access::SetDevice(canvas, device);
}
// The canvas's font as drawn on its device (its points at the device's resolution).
inline QFont DeviceFontOf(const TCanvas& canvas) {
    return vcl_detail::Access::DeviceFont(canvas);
}
// A picture's image, and a bitmap set from one.
inline QImage ImageOf(const TGraphic& graphic) {
    return vcl_detail::Access::Image(graphic);
}
inline void SetImageOf(TBitmap& bitmap, const QImage& image) {
    vcl_detail::Access::SetImage(bitmap, image);
}

// --- controls ---

// The widget behind a control as the kind of widget the control made.
template <class W> W* WidgetAs(const TControl* control) {
    return static_cast<W*>(WidgetOf(control));
}
// The views that the list controls made.
QListView* ListViewOf(const TListBox* box);
QComboBox* ComboOf(const TComboBox* box);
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
