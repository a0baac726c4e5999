// The font dialog as a person sees it.

#include "vcl/dialogs.h"
#include "vcl/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FontDialog, ColourLabelShowsItsAcceleratorAndLeadsToTheColours) {
    TFontDialog dialog(nullptr);
    dialog.SetOptions(fdEffects);
    bool found = false, hasBuddy = false, focused = false;
    QTimer::singleShot(50, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        QLabel* label = nullptr;
        for (QLabel* l : shown->findChildren<QLabel*>())
            if (l->text() == "&Color:") label = l;
        found = label != nullptr;
        hasBuddy = found && label->buddy() != nullptr; // without one the "&" is shown as it is
        if (hasBuddy) {
            // A loaded machine may take a while to activate the dialog and move the focus.
            (void)QTest::qWaitForWindowActive(shown, 5000);
            QTest::keyClick(shown, Qt::Key_C, Qt::AltModifier);
            for (int waited = 0; waited < 5000 && !focused; waited += 20) {
                focused = qobject_cast<QComboBox*>(QApplication::focusWidget()) == label->buddy();
                if (!focused) QTest::qWait(20);
            }
        }
        shown->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(found);
    EXPECT_TRUE(hasBuddy);
    EXPECT_TRUE(focused);
}

} // namespace
