#pragma once
// The tabbed notebook: pages with tabs; controls are placed on Page(i).

#include "vcl/controls.h"

#include <memory>
#include <vector>

class TTabPage : public TWinControl {
public:
    explicit TTabPage(TComponent* AOwner);
};

class TTabbedNotebook : public TWinControl {
public:
    explicit TTabbedNotebook(TComponent* AOwner);
    ~TTabbedNotebook() override;
    // The page names; adding or deleting a name adds or removes its page.
    TStrings& Pages() { return *pages_; }
    TTabPage* Page(int index) const { return tabs_.at(static_cast<size_t>(index)); }
    int PageIndex() const;
    void SetPageIndex(int index);
    std::string ActivePage() const;
    void SetActivePage(const std::string& name);
    TNotifyEvent OnClick; // after the user switched pages
    // Before the user switches: set AllowChange false to stay.
    std::function<void(TObject* Sender, int NewTab, bool& AllowChange)> OnChange;

private:
    class PageList;
    void Rebuild();
    std::unique_ptr<TStringList> pages_;
    std::vector<TTabPage*> tabs_;
    bool switching_ = false;
    int current_ = -1;
};
