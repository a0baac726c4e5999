// The list box's item painter goes with the list box.

#include "vcl/forms.h"
#include "vcl/private/widgets.h"
#include "vcl/stdctrls.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(ListBoxDelegate, IsFreedWithTheListBox) {
    auto* box = new TListBox(nullptr);
    QPointer<QAbstractItemDelegate> delegate = ListViewOf(box)->itemDelegate();
    ASSERT_FALSE(delegate.isNull());
    delete box;
    EXPECT_TRUE(delegate.isNull());
}

} // namespace
