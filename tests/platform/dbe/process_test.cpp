// Two real processes on one database directory.

#include "fixture.h"

#include "child.h"

#include <chrono>
#include <set>
#include <thread>

using dbetest::DbeTest;

namespace {

long long MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// Each test starts DBE_WORKER as a child on the same directory, db, that this process has open, so
// the locks under test are held between processes. Lines read from the child tell the test how far
// it has got, and an exit code of 0 tells that its work succeeded.
class ProcessTest : public DbeTest {};

TEST_F(ProcessTest, RowHeldInEditByAnotherCopyGivesRecordLockedAfterTheTimeout) {
    dbetest::Child holder(DBE_WORKER, {"hold", db, "2500"});
    ASSERT_EQ(holder.ReadLine(), "editing");
    auto env = Open("ENVIRNMT");
    // The 800 ms timeout has to stay well below the 2500 ms hold, so that Edit gives up while the
    // other process still has the row.
    Session->SetBusyTimeout(800);
    auto start = std::chrono::steady_clock::now();
    try {
        env->Edit();
        ADD_FAILURE() << "edited a locked row";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Kind(), TDbeError::RecordLocked) << e.Message();
        EXPECT_EQ(e.Message(), "Record locked by another user.");
    }
    // The bound sits 50 ms under the timeout to leave room for timer rounding; an Edit that failed
    // at once, without waiting, would not reach it.
    EXPECT_GE(MsSince(start), 750);
    EXPECT_EQ(env->State(), dsBrowse);
    // Reading goes on meanwhile.
    EXPECT_EQ(env->FieldByName("DatabaseVersion").AsString(), "2");
    // The holder must have exited before the second Edit, which then has to succeed on the same
    // table object after its earlier failure.
    EXPECT_EQ(holder.Wait(), 0);
    env->Edit();
    env->Cancel();
}

TEST_F(ProcessTest, WriterWaitsForAShortLockAndThenGoesOn) {
    dbetest::Child holder(DBE_WORKER, {"hold", db, "600"});
    ASSERT_EQ(holder.ReadLine(), "editing");
    auto env = Open("ENVIRNMT");
    env->Edit();
    // The time is taken right after Edit returns and as a count since the clock's epoch, so that
    // it can be compared with the number the child prints.
    const long long edited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    env->FieldByName("UpdateCount").SetAsInteger(7);
    env->Post();
    // The edit got the row only once the other copy let it go, however late this one ran.
    const std::string released = holder.ReadLine();
    // The prefix is ten characters long, so substr(10) below starts at the number. This has to be
    // an ASSERT, because std::stoll throws on text that holds no number.
    ASSERT_EQ(released.rfind("releasing ", 0), 0u) << released;
    EXPECT_GE(edited, std::stoll(released.substr(10)));
    EXPECT_EQ(holder.Wait(), 0);
}

TEST_F(ProcessTest, AWriteTransactionHoldsOffTheOtherCopysWritersOnEveryTable) {
    auto env = Open("ENVIRNMT");
    auto topic = Open("TOPIC");
    Session->StartTransaction(db);
    env->Edit();
    env->FieldByName("UpdateCount").SetAsInteger(1);
    env->Post();
    // The other copy writes TOPIC, which this transaction has not touched.
    dbetest::Child writer(DBE_WORKER, {"insert", db, "1", "other"});
    // The child gets 700 ms to start and reach its insert. It must still be running afterwards,
    // although it has a single row to write, because the open transaction keeps it waiting until
    // Commit.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(writer.Running());
    Session->Commit(db);
    EXPECT_EQ(writer.Wait(), 0);
    topic->Refresh();
    EXPECT_EQ(topic->RecordCount(), 1);
}

TEST_F(ProcessTest, AReadTransactionSeesOneMomentWhileTheOtherCopyWaits) {
    auto topic = Open("TOPIC");
    Session->StartReadTransaction(db);
    dbetest::Child writer(DBE_WORKER, {"insert", db, "1", "other"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Even an explicit Refresh shows no row while the read transaction is open. The same Refresh
    // after Commit, once the child has exited, finds the one inserted row.
    topic->Refresh();
    EXPECT_TRUE(topic->IsEmpty());
    EXPECT_TRUE(writer.Running());
    Session->Commit(db);
    EXPECT_EQ(writer.Wait(), 0);
    topic->Refresh();
    EXPECT_EQ(topic->RecordCount(), 1);
}

TEST_F(ProcessTest, TwoCopiesInsertingAThousandRowsEachLoseNone) {
    {
        dbetest::Child a(DBE_WORKER, {"insert", db, "1000", "a"});
        // Both children are started before either is waited for, so their inserts can overlap and
        // compete for the same table.
        dbetest::Child b(DBE_WORKER, {"insert", db, "1000", "b"});
        EXPECT_EQ(a.ReadLine(), "");
        EXPECT_EQ(b.ReadLine(), "");
        EXPECT_EQ(a.Wait(), 0);
        EXPECT_EQ(b.Wait(), 0);
    }
    auto t = Open("TOPIC");
    EXPECT_EQ(t->RecordCount(), 2000);
    std::set<std::string> titles;
    // Sets drop duplicates, so 2000 entries mean that no key was given out twice. With 1 as the
    // smallest and 2000 as the largest, the keys also have no gaps.
    std::set<int> keys;
    for (t->First(); !t->Eof(); t->Next()) {
        titles.insert(t->FieldByName("TopicTitle").AsString());
        keys.insert(t->FieldByName("TopicKey").AsInteger());
    }
    EXPECT_EQ(titles.size(), 2000u);
    EXPECT_EQ(keys.size(), 2000u);
    EXPECT_EQ(*keys.begin(), 1);
    EXPECT_EQ(*keys.rbegin(), 2000);
}

} // namespace
