/*
 * Checks engine registration in the profile settings, once through the setbde program run as a
 * child and once by a direct call with an empty path.
 */
#include "child.h"
#include "fixture.h"

#include "win16/profile.h"

namespace {

TEST(RegistrationTest, SetbdeRegistersTheEngineInWinIni) {
    // The scoped root must exist before the first check, which expects to find no registration.
    win16::ScopedMachineRoot root;
    EXPECT_FALSE(dbe::EngineRegistered());
    dbetest::Child setbde(std::string(VK_PROGRAM_DIR) + "/setbde", {"--quiet"});
    EXPECT_EQ(setbde.ReadLine(), "");
    ASSERT_EQ(setbde.Wait(), 0);
    EXPECT_TRUE(dbe::EngineRegistered());
    EXPECT_EQ(win16::GetProfileString("IDAPI", "DLLPATH", ""), win16::DosPath(VK_PROGRAM_DIR));
}

TEST(RegistrationTest, AnEmptyDllPathStillCounts) {
    win16::ScopedMachineRoot root;
    ASSERT_TRUE(dbe::RegisterEngine(""));
    EXPECT_TRUE(dbe::EngineRegistered());
}

} // namespace
