/*
 * Feeds generated failures through translateFailure and checks the properties every translation
 * must keep, then checks that the whole run reached each named rule. The iteration count and seed
 * come from the environment, so a failing run can be replayed.
 */
#include "FailureTextGenerator.h"

#include "errors/ErrorTranslation.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>
#include <set>
#include <string>

using namespace vediv::errors;

namespace {

// Short in the normal run; VEDIV_RANDOM_ITERATIONS=1000000 (for example) for the long one, best in
// a build with AddressSanitizer and UndefinedBehaviorSanitizer (see the README).
long iterations()
{
    const QByteArray value = qgetenv("VEDIV_RANDOM_ITERATIONS");
    bool ok = false;
    const long n = value.toLong(&ok);
    // Falls back to 20000 when the variable is unset, not a number, zero or negative.
    return ok && n > 0 ? n : 20000;
}

std::uint64_t seed()
{
    const QByteArray value = qgetenv("VEDIV_RANDOM_SEED");
    bool ok = false;
    const qulonglong n = value.toULongLong(&ok);
    // Any value that parses, zero included, is used; otherwise the fixed default keeps normal runs
    // repeatable.
    return ok ? n : 20261213u;
}

// Any failure, of any text, gives an answer; every rule of the handler is reached.
TEST(ErrorTranslationRandomTest, AnyTextGivesAMessageAndEveryRuleIsReached)
{
    test::FailureTextGenerator generator(seed());
    TranslationSettings settings;
    settings.supportContact = QStringLiteral("o suporte.");
    std::set<std::string> reached;
    const long n = iterations();
    for (long i = 0; i < n; ++i) {
        const Failure failure = generator.next();
        // Alternating the flag covers the debugger-dependent access-violation rule both ways.
        settings.debuggerAttached = (i % 2) == 0;
        Translation t;
        ASSERT_NO_THROW(t = translateFailure(failure, settings)) << "iteration " << i;
        reached.insert(t.step);
        ASSERT_LE(t.boxes.size(), 1) << "iteration " << i;
        // A translation with no box must not ask for a reconnection.
        if (t.boxes.isEmpty()) {
            ASSERT_EQ(t.reconnection, Reconnection::None) << "iteration " << i;
        }
        for (const ErrorBox &b : t.boxes)
            ASSERT_TRUE(b.caption == defaultCaption() || b.caption == structureCaption()) << "iteration " << i;
    }
    // The 31 step names a translation may report; a rule whose name is missing here goes
    // unchecked, and a count too small to reach a listed rule fails below.
    const std::set<std::string> all = {"IB",  "Convert", "AV",  "A0",  "A1",  "A2",  "A3",  "A4",  "A5",  "A6",  "A7",
                                       "A8",  "A9",      "A10", "A11", "A12", "A13", "A14", "A15", "A16", "A17", "A18",
                                       "A19", "A20",     "A21", "A22", "A23", "B1",  "B2",  "B3",  "B4"};
    for (const std::string &step : all)
        EXPECT_TRUE(reached.count(step)) << "rule never reached: " << step << " (seed " << seed() << ")";
}

} // namespace
