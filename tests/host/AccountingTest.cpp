// After every command the host checks that what the plug-in took it gave
// back; each kind of imbalance and misuse is provoked here on purpose.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::runScript;
using Testing::setUpProbe;

// One row of the parameterised test: a script for the probe plug-in and the two lists its command
// record must hold. An empty list is an expectation too, namely that nothing of that sort was
// recorded.
struct AccountingCase {
    const char *name;
    std::vector<ProbeOp> ops;
    std::vector<std::string> imbalances; // each expected as a substring, in order
    std::vector<std::string> violations;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of AccountingCase. Without it a failure would print the row as raw bytes.
void PrintTo(const AccountingCase &c, std::ostream *out)
{
    *out << c.name;
}

ProbeOp acquire(const char *suite, A_long version)
{
    return Op(PROBE_ACQUIRE_SUITE).name(suite).version(version);
}

ProbeOp release(const char *suite, A_long version)
{
    return Op(PROBE_RELEASE_SUITE).name(suite).version(version);
}

// The parameters run slot, index, size, unlike the setter chain, and the size travels in the
// operation's offset field. op(PROBE_NEW_HANDLE, 1, 0, 7) therefore asks for 7 bytes in slot 1,
// and op(PROBE_DISPOSE_HANDLE) with its defaults acts on slot 0.
ProbeOp op(ProbeOpCode code, A_long slot = 0, A_long index = 0, long long size = 0)
{
    return Op(code).index(index).slot(slot).offset(size);
}

std::vector<AccountingCase> accountingCases()
{
    // Suites are judged by their balance at the end: two acquires and one release leave "acquired
    // 1 more", one acquire and two releases "released 1 more", with no violation. A second dispose
    // or check-in is instead a violation, because the first one already settled the count. In
    // HandleLeaked slot 1 is disposed, so only the 100 bytes of slot 0 are reported.
    return {
        {"BalancedNestedSuites",
         {acquire("PF ANSI Suite", 1), acquire("PF ANSI Suite", 1), release("PF ANSI Suite", 1),
          release("PF ANSI Suite", 1)},
         {},
         {}},
        {"SuiteNotReleased",
         {acquire("PF ANSI Suite", 1), acquire("PF ANSI Suite", 1), release("PF ANSI Suite", 1)},
         {"suite \"PF ANSI Suite\" 1: acquired 1 more time(s) than released"},
         {}},
        {"SuiteReleasedTwice",
         {acquire("AEGP Stream Suite", 7), release("AEGP Stream Suite", 7), release("AEGP Stream Suite", 7)},
         {"suite \"AEGP Stream Suite\" 7: released 1 more time(s) than acquired"},
         {}},
        {"ReleaseOfASuiteNotServed", {release("No Such Suite", 1)}, {}, {"does not serve"}},
        {"HandleDisposedThroughTheSuite",
         {op(PROBE_NEW_HANDLE, 0, 0, 100), op(PROBE_LOCK_HANDLE), op(PROBE_UNLOCK_HANDLE), op(PROBE_DISPOSE_HANDLE)},
         {},
         {}},
        {"HandleDisposedThroughUtils", {op(PROBE_NEW_HANDLE, 0, 0, 100), op(PROBE_DISPOSE_HANDLE_UTILS)}, {}, {}},
        {"HandleLeaked",
         {op(PROBE_NEW_HANDLE, 0, 0, 100), op(PROBE_NEW_HANDLE, 1, 0, 7), op(PROBE_DISPOSE_HANDLE, 1)},
         {"handle of 100 bytes not disposed"},
         {}},
        {"HandleDisposedTwice",
         {op(PROBE_NEW_HANDLE, 0, 0, 8), op(PROBE_DISPOSE_HANDLE), op(PROBE_DISPOSE_HANDLE_UTILS)},
         {},
         {"dispose of an unknown handle"}},
        {"HandleUnlockedWithoutLock",
         {op(PROBE_NEW_HANDLE, 0, 0, 8), op(PROBE_UNLOCK_HANDLE), op(PROBE_DISPOSE_HANDLE)},
         {},
         {"unlock of a handle that is not locked"}},
        {"CheckoutCheckedIn", {op(PROBE_CHECKOUT, 0, PROBE_P_AMOUNT), op(PROBE_CHECKIN)}, {}, {}},
        {"CheckoutLeft",
         {op(PROBE_CHECKOUT, 0, PROBE_P_AMOUNT), op(PROBE_CHECKOUT, 1, PROBE_P_GAIN), op(PROBE_CHECKIN, 1)},
         {"parameter 1 (\"Amount\") checked out and not checked in"},
         {}},
        {"CheckedInTwice",
         {op(PROBE_CHECKOUT, 0, PROBE_P_AMOUNT), op(PROBE_CHECKIN), op(PROBE_CHECKIN)},
         {},
         {"check-in of a parameter that is not checked out"}},
        {"EffectHandleDisposed", {op(PROBE_NEW_EFFECT), op(PROBE_DISPOSE_EFFECT)}, {}, {}},
        {"EffectHandleLeaked", {op(PROBE_NEW_EFFECT)}, {"1 effect handle(s) not disposed"}, {}},
        {"StreamDisposed",
         {op(PROBE_NEW_EFFECT), Op(PROBE_NEW_STREAM).index(1).slot(0).other(0),
          op(PROBE_DISPOSE_STREAM), op(PROBE_DISPOSE_EFFECT)},
         {},
         {}},
        {"StreamLeaked",
         {op(PROBE_NEW_EFFECT), Op(PROBE_NEW_STREAM).index(1).slot(0).other(0),
          op(PROBE_DISPOSE_EFFECT)},
         {"1 stream(s) not disposed"},
         {}},
        {"StreamDisposedTwice",
         {op(PROBE_NEW_EFFECT), Op(PROBE_NEW_STREAM).index(1).slot(0).other(0),
          op(PROBE_DISPOSE_STREAM), op(PROBE_DISPOSE_STREAM), op(PROBE_DISPOSE_EFFECT)},
         {},
         {"AEGP_DisposeStream of an unknown stream"}},
    };
}

class Accounting : public ::testing::TestWithParam<AccountingCase> {};

TEST_P(Accounting, EveryImbalanceAndMisuseIsRecorded)
{
    auto probe = setUpProbe();
    // A copy, since GetParam() is const and runScript writes results into the operations it is
    // given.
    std::vector<ProbeOp> ops = GetParam().ops;
    const CommandRecord record = runScript(*probe, ops);
    // The sizes must agree before the loop: it indexes the expected list by the record's length
    // and would otherwise run past its end. ASSERT leaves the test here, EXPECT would go on.
    ASSERT_EQ(record.imbalances.size(), GetParam().imbalances.size()) << describe(record);
    for (std::size_t i = 0; i < record.imbalances.size(); ++i)
        EXPECT_THAT(record.imbalances[i], HasSubstr(GetParam().imbalances[i]));
    ASSERT_EQ(record.violations.size(), GetParam().violations.size()) << describe(record);
    for (std::size_t i = 0; i < record.violations.size(); ++i)
        EXPECT_THAT(record.violations[i], HasSubstr(GetParam().violations[i]));

    // What one command leaves behind is that command's: the next is clean.
    std::vector<ProbeOp> nothing;
    EXPECT_TRUE(runScript(*probe, nothing).clean());
}

INSTANTIATE_TEST_SUITE_P(Host, Accounting, ::testing::ValuesIn(accountingCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AccountingInjection, ARefusedSuiteReachesThePluginAsMissing)
{
    auto probe = setUpProbe();
    // The refusal goes by name and lasts until allowSuite, so it hits the script's own acquire as
    // well as the suite that PROBE_NEW_HANDLE depends on.
    probe->injection().refuseSuite("PF Handle Suite");
    std::vector<ProbeOp> ops = {acquire("PF Handle Suite", 2), op(PROBE_NEW_HANDLE, 0, 0, 16),
                                acquire("PF ANSI Suite", 1), release("PF ANSI Suite", 1)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, A_Err_MISSING_SUITE);
    EXPECT_EQ(ops[0].value, 0); // no table handed out
    EXPECT_EQ(ops[1].result, A_Err_MISSING_SUITE);
    EXPECT_EQ(ops[2].result, PF_Err_NONE); // other suites are still served
    // A refused acquire is not counted, so no release is owed for it.
    EXPECT_TRUE(record.clean()) << describe(record);

    // The refused about: the probe cannot write its text.
    probe->injection().refuseSuite("PF ANSI Suite");
    const CommandRecord about = probe->about();
    EXPECT_EQ(about.returnCode, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(about.returnMessage, "");
    probe->injection().allowSuite("PF ANSI Suite");
    EXPECT_EQ(probe->about().returnCode, PF_Err_NONE);
}

TEST(AccountingInjection, HandleAllocationFailsAtTheKthCall)
{
    auto probe = setUpProbe();
    // The count starts at 1 and the failure strikes once: of the three requests the first
    // succeeds, the second runs out of memory and the third succeeds again.
    probe->injection().failHandleAllocationAt(2);
    // Slot 1 gets no dispose, as its allocation is the one that fails and leaves nothing to give
    // back.
    std::vector<ProbeOp> ops = {op(PROBE_NEW_HANDLE, 0, 0, 16), op(PROBE_NEW_HANDLE, 1, 0, 16),
                                op(PROBE_NEW_HANDLE, 2, 0, 16), op(PROBE_DISPOSE_HANDLE, 0),
                                op(PROBE_DISPOSE_HANDLE, 2)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_NONE);
    EXPECT_EQ(ops[1].result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(ops[2].result, PF_Err_NONE);
    EXPECT_TRUE(record.clean()) << describe(record);

    // Unlike the counted failure this one stays on, so both requests below fail. Both can name
    // slot 0 because neither yields a handle.
    probe->injection().failEveryHandleAllocation(true);
    std::vector<ProbeOp> more = {op(PROBE_NEW_HANDLE, 0, 0, 16), op(PROBE_NEW_HANDLE, 0, 0, 16)};
    runScript(*probe, more);
    EXPECT_EQ(more[0].result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(more[1].result, PF_Err_OUT_OF_MEMORY);
}

TEST(AccountingInjection, HandlesHaveSixtyFourBitSizes)
{
    HandleStore store;
    // 4294967296 + 16 = 4294967312. Cut to 32 bits this would be 16, so a size narrowed on the way
    // shows up in the comparison below. The cast has to come before the shift, as shifting a
    // 32-bit int by 32 is undefined.
    const A_u_longlong beyond32Bits = (A_u_longlong{1} << 32) + 16;
    PF_Handle big = store.allocate(beyond32Bits, 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(store.size(big), beyond32Bits);
    // All bits set is 2^64 - 1 bytes. The store must answer null, not throw or let the size wrap
    // to a small one.
    EXPECT_EQ(store.allocate(~A_u_longlong{0}, 1), nullptr); // more than any machine has
    EXPECT_TRUE(store.dispose(big));
    EXPECT_FALSE(store.dispose(big));
    EXPECT_EQ(store.liveCount(), 0u);
}

TEST(AccountingInjection, SuitesAreCountedPerCommandEvenWhenTheGlobalTotalIsBalanced)
{
    // Acquired in one command and released in the next: each command is
    // unbalanced on its own.
    auto probe = setUpProbe();
    std::vector<ProbeOp> first = {acquire("PF World Suite", 2)};
    std::vector<ProbeOp> second = {release("PF World Suite", 2)};
    // ElementsAre with one matcher also fixes the length. Over both commands the sum is +1 - 1 =
    // 0, so a running total would hide what the two records show.
    EXPECT_THAT(runScript(*probe, first).imbalances,
                ElementsAre(HasSubstr("acquired 1 more time(s) than released")));
    EXPECT_THAT(runScript(*probe, second).imbalances,
                ElementsAre(HasSubstr("released 1 more time(s) than acquired")));
}

TEST(AccountingInjection, CallsWithNoCommandRunningAreKeptAsUnattributed)
{
    // The application is shared by the whole process, so earlier tests may have left calls in this
    // list; the test looks at what is added after this size.
    const auto before = Application::instance().unattributedCalls().size();
    const void *suite = nullptr;
    const PF_PicaBasicSuite *pica = Application::instance().picaBasic();
    EXPECT_EQ(pica->AcquireSuite("PF ANSI Suite", 1, &suite), PF_Err_NONE);
    EXPECT_NE(suite, nullptr);
    EXPECT_EQ(pica->ReleaseSuite("PF ANSI Suite", 1), PF_Err_NONE);
    const auto calls = Application::instance().unattributedCalls();
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls[before], "AcquireSuite(\"PF ANSI Suite\", 1)");
}

} // namespace
} // namespace Orvyn::Host
