#pragma once

#include "core/CommandInput.h"
#include "core/IDialogs.h"

namespace vediv {

// What a command needs from whoever runs it, besides the boxes: the main window shows real dialogs
// and moves its controls; the batch tool prints and answers by its options; tests record and answer from a script.
// Commands never talk to the clerk any other way.
class ICommandHost : public IDialogs
{
public:
    // False where no one is there to answer (the batch tool): a command then asks nothing and says
    // what it did instead, going on as a clerk who agrees would.
    virtual bool canAsk() const { return true; }

    // The command refused this input (after telling why): the window moves the focus to its
    // control or opens its list; the batch tool names its option. Commands name no control.
    virtual void refuseInput(CommandInput input) = 0;

    // Shows or hides the command's wait feedback (wait panel and busy cursor); both put the
    // progress bar back at 0.
    virtual void setBusy(bool busy) = 0;

    // Moves the command's progress bar; total 0 leaves the bar as it is. Also lets the window
    // process pending paint and input.
    virtual void reportProgress(int position, int total) = 0;

    // The run goes on with a step that has no count (after the last row: classifying, writing the
    // file): the bar turns busy and the wait feedback names the step. Progress with a total shows
    // the count again. Like progress, a point where a stop request is obeyed.
    virtual void reportStep(const QString &step) = 0;
};

} // namespace vediv
