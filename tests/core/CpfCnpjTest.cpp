/*
 * Checks that CpfCnpjValido accepts only eleven- or fourteen-digit strings whose check digits
 * match. It rejects repeated-digit strings, other lengths, empty text and letters.
 */
#include "core/CpfCnpj.h"

#include <QString>

#include <gtest/gtest.h>

using namespace vediv;

namespace {

TEST(CpfCnpj, CheckDigitsLengthAndRepeatedDigits)
{
    struct Case
    {
        const char *digits;
        bool valid;
    };
    // Each valid number is followed by the same number with changed check digits, which must fail.
    const Case cases[] = {
        {"12345678909", true},
        {"12345678900", false},
        {"12345678000195", true},
        {"12345678000196", false},
        {"98765432000198", true},
        {"98765432000110", false},
        {"11111111111", false},
        {"00000000000000", false},
        {"1234567890", false},
        {"123456789012", false},
        {"", false},
        {"1234567890a", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(CpfCnpjValido(QString::fromLatin1(c.digits)), c.valid);
    }
}

} // namespace
