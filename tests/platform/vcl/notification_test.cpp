// Free notification: a pointer that one component keeps to another is cleared when the other
// is freed, so no later use reads freed memory (the address sanitizer build reports any).

#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Records what it is told.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<TComponent*> removed;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        if (operation == opRemove) removed.push_back(component);
    }
};

TEST(FreeNotification, EitherSideIsToldOnceAndForgetsTheOther) {
    auto* target = new TWatcher(nullptr);
    auto* watcher = new TWatcher(nullptr);
    target->FreeNotification(watcher);
    target->FreeNotification(watcher); // asked twice, told once
    const TComponent* gone = target;
    delete target;
    ASSERT_EQ(watcher->removed.size(), 1u);
    EXPECT_TRUE(watcher->removed[0] == gone);

    // The watcher goes first: the target has forgotten it and tells nobody.
    auto* second = new TWatcher(nullptr);
    second->FreeNotification(watcher);
    delete watcher;
    EXPECT_TRUE(second->removed.size() == 1u);
    delete second;

    // Withdrawn: nobody is told.
    auto* a = new TWatcher(nullptr);
    auto* b = new TWatcher(nullptr);
    a->FreeNotification(b);
    a->RemoveFreeNotification(b);
    delete a;
    EXPECT_TRUE(b->removed.empty());
    delete b;
}

class WeakReferences : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        edit = new TEdit(form);
        edit->SetParent(form);
    }
    void TearDown() override { delete form; }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(WeakReferences, ClearWhenTheirTargetIsFreed) {
    struct Case {
        const char* name;
        std::function<TComponent*()> refer;     // makes the reference; yields its target
        std::function<const void*()> reference; // the pointer kept
        std::function<void()> use;              // a path that reads it
    };
    TLabel* label = nullptr;
    const Case cases[] = {
        {"active control",
         [&]() -> TComponent* {
             form->Show();
             edit->SetFocus();
             return edit;
         },
         [&] { return static_cast<const void*>(form->ActiveControl()); },
         [&] {
             form->Hide();
             form->Show();
         }},
        {"label's focus control",
         [&]() -> TComponent* {
             label = new TLabel(form);
             label->SetParent(form);
             label->SetCaption("&Name");
             label->SetFocusControl(edit);
             form->Show();
             return edit;
         },
         [&] { return static_cast<const void*>(label->FocusControl()); },
         [&] {
             label->SetCaption("N&ame");
             QTest::keyClick(WidgetOf(form), Qt::Key_A, Qt::AltModifier);
         }},
        {"popup menu",
         [&]() -> TComponent* {
             auto* menu = new TPopupMenu(form);
             edit->SetPopupMenu(menu);
             form->Show();
             return menu;
         },
         [&] { return static_cast<const void*>(edit->PopupMenu()); },
         [&] {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
             QApplication::sendEvent(WidgetOf(edit), &event);
         }},
        {"form's menu",
         [&]() -> TComponent* {
             auto* menu = new TMainMenu(form);
             auto* item = new TMenuItem(menu);
             item->SetCaption("&File");
             menu->Items().Add(item);
             form->SetMenu(menu);
             form->Show();
             return menu;
         },
         [&] { return static_cast<const void*>(form->Menu()); },
         [&] {
             form->SetClientHeight(180);
             QTest::keyClick(WidgetOf(form), Qt::Key_F2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TComponent* target = c.refer();
        ASSERT_EQ(c.reference(), static_cast<const void*>(target));
        if (target == edit) edit = nullptr;
        delete target;
        EXPECT_EQ(c.reference(), nullptr);
        c.use();
    }
}

TEST_F(WeakReferences, ObserverFreedFirstLeavesNothingBehind) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetFocusControl(edit);
    auto* menu = new TPopupMenu(form);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetPopupMenu(menu);
    delete label;
    delete other;
    delete edit; // would tell the freed label
    delete menu; // would tell the freed edit
    edit = nullptr;
}

// A form that counts the times it is freed.
class TCountedForm : public TForm {
public:
    TCountedForm(TComponent* owner, int& freed) : TForm(owner), freed_(freed) {}
    ~TCountedForm() override { ++freed_; }

private:
    int& freed_;
};

// The holder of a program's form: replacing or resetting frees the form held, and a form freed
// another way (with its owner, by Release) leaves the holder empty instead of dangling.
TEST(FormHolder, FreesWhatItHoldsOnceAndForgetsWhatGoesElsewhere) {
    int freed = 0;
    TFormHolder<TCountedForm> holder;
    holder.reset(new TCountedForm(nullptr, freed));
    holder.reset(new TCountedForm(nullptr, freed));
    EXPECT_EQ(freed, 1);
    holder.reset(holder.get()); // the same form again: kept
    EXPECT_EQ(freed, 1);
    holder.reset();
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(holder == nullptr);

    auto* owner = new TComponent(nullptr);
    holder.reset(new TCountedForm(owner, freed));
    delete owner;
    EXPECT_EQ(freed, 3);
    EXPECT_FALSE(holder);
    holder.reset(); // nothing left to free twice
    EXPECT_EQ(freed, 3);

    holder.reset(new TCountedForm(nullptr, freed));
    holder->Release();
    QApplication::processEvents();
    EXPECT_EQ(freed, 4);
    EXPECT_FALSE(holder);
}

// The holder's own end leaves the form to its owner: the program's statics go after the toolkit
// can take windows down.
TEST(FormHolder, ItsEndLeavesTheFormToItsOwner) {
    int freed = 0;
    auto* owner = new TComponent(nullptr);
    {
        TFormHolder<TCountedForm> holder;
        holder.reset(new TCountedForm(owner, freed));
    }
    EXPECT_EQ(freed, 0);
    delete owner;
    EXPECT_EQ(freed, 1);
}

} // namespace
