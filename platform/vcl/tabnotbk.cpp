#include "vcl/tabnotbk.h"
#include "vcl/private/ansi.h"
#include "vcl/private/widgets.h"

#include <QTabBar>
#include <QTabWidget>

class TTabbedNotebook::PageList : public TStringList {
public:
    explicit PageList(TTabbedNotebook* book) : book_(book) {}

protected:
    void AfterInsert(int) override { book_->Rebuild(); }
    void AfterDelete(int) override { book_->Rebuild(); }
    void ItemChanged(int) override { book_->Rebuild(); }
    void AfterReset() override { book_->Rebuild(); }

private:
    TTabbedNotebook* book_;
};

TTabPage::TTabPage(TComponent* AOwner) : TWinControl(AOwner, new QWidget()) {}

TTabbedNotebook::TTabbedNotebook(TComponent* AOwner)
    : TWinControl(AOwner, new QTabWidget()), pages_(std::make_unique<PageList>(this)) {
    QObject::connect(WidgetAs<QTabWidget>(this), &QTabWidget::currentChanged,
                     WidgetAs<QTabWidget>(this), [this](int index) {
                         if (switching_ || index == current_) return;
                         bool allow = true;
                         Fire(OnChange, this, index, allow);
                         if (!allow) {
                             switching_ = true;
                             WidgetAs<QTabWidget>(this)->setCurrentIndex(current_);
                             switching_ = false;
                             return;
                         }
                         current_ = index;
                         Fire(OnClick, this);
                     });
    WidgetOf(this)->resize(300, 250);
    pages_->Add("Default");
}

TTabbedNotebook::~TTabbedNotebook() {
    for (TTabPage* p : tabs_)
        delete p;
}

void TTabbedNotebook::Rebuild() {
    switching_ = true;
    // Pages whose names remain keep their controls; a page is matched by position.
    while (tabs_.size() > static_cast<size_t>(pages_->Count())) {
        delete tabs_.back();
        tabs_.pop_back();
    }
    while (tabs_.size() < static_cast<size_t>(pages_->Count())) {
        auto* page = new TTabPage(nullptr);
        tabs_.push_back(page);
        WidgetAs<QTabWidget>(this)->addTab(WidgetOf(page), QString());
        page->AttachToParent(this);
    }
    for (int i = 0; i < pages_->Count(); ++i)
        WidgetAs<QTabWidget>(this)->setTabText(i, AnsiToQString(pages_->Strings(i)));
    current_ = WidgetAs<QTabWidget>(this)->currentIndex();
    switching_ = false;
}

int TTabbedNotebook::PageIndex() const {
    return WidgetAs<QTabWidget>(this)->currentIndex();
}

void TTabbedNotebook::SetPageIndex(int index) {
    if (index < 0 || index >= pages_->Count()) return;
    switching_ = true;
    WidgetAs<QTabWidget>(this)->setCurrentIndex(index);
    current_ = index;
    switching_ = false;
}

std::string TTabbedNotebook::ActivePage() const {
    int i = PageIndex();
    return i >= 0 ? pages_->Strings(i) : std::string();
}

void TTabbedNotebook::SetActivePage(const std::string& name) {
    SetPageIndex(pages_->IndexOf(name));
}
