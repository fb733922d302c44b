// libFuzzer target: the handler's translation never fails, whatever the failure's text.
// Input: one byte for the kind, four for the status code, the rest as UTF-16 text (odd bytes and
// lone surrogates allowed). Built with clang only (option VEDIV_BUILD_FUZZERS); see the README.
#include "errors/ErrorTranslation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vediv::errors;
    if (size < 5)
        return 0;
    Failure failure;
    failure.kind = static_cast<FailureKind>(data[0] % 6);
    std::int32_t code = 0;
    std::memcpy(&code, data + 1, sizeof code);
    // Half the time one of the table's codes, so the status-code path is not starved.
    failure.statusCode = (data[0] & 0x80) ? 335544320 + (code & 0x1ff) : code;
    const std::size_t units = (size - 5) / 2;
    QString text(qsizetype(units), Qt::Uninitialized);
    std::memcpy(text.data(), data + 5, units * 2);
    failure.text = text;
    TranslationSettings settings;
    settings.supportContact = QStringLiteral("o suporte.");
    settings.debuggerAttached = (data[0] & 0x40) != 0;
    const Translation t = translateFailure(failure, settings);
    if (t.boxes.size() > 1)
        __builtin_trap();
    return 0;
}
