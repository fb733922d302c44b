#pragma once

namespace vediv {

// An input of a command that the command refused. Each driver maps it to its own place: the
// window moves the focus to its control (or opens its list), the batch tool names its option.
enum class CommandInput {
    OutputPath, // the file to write
    Semester,   // the semester of the SisOCP file
    Amount,     // the "Acima de" threshold
};

} // namespace vediv
