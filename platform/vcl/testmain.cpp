// main() for the Qt-based test programs: an offscreen QApplication, and for every test a fresh
// machine root of its own (VKWIN_ROOT) and a clean application state.

#include "vcl/testmain.h"
#include "vcl/forms.h"
#include "win16/machine.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gRoot;

class FreshMachineRoot : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        gRoot = std::make_unique<QTemporaryDir>();
        setenv("VKWIN_ROOT", gRoot->path().toLocal8Bit().constData(), 1);
        vcl_test::ResetSystemLayer();
        Application->ResetForTest();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        SetUiDriver(nullptr);
        Screen->SetCursor(crDefault);
        Application->ResetForTest();
        QApplication::processEvents();
        gRoot.reset();
    }
};

} // namespace

std::string vcl_test::MachineRoot() {
    return gRoot ? gRoot->path().toLocal8Bit().toStdString() : std::string();
}

void vcl_test::ResetSystemLayer() {
    win16::ResetMachineRoot();
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Application->Initialize(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMachineRoot);
    return RUN_ALL_TESTS();
}
