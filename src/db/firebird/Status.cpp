#include "db/firebird/Status.h"

#include "db/firebird/Client.h"
#include "db/firebird/ErrorTranslator.h"

namespace vediv::firebird {

Status::Status() : m_wrapper(Client::master()->getStatus()) { }

Status::~Status()
{
    m_wrapper.dispose();
}

bool Status::failed() const
{
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check()
{
    if (failed())
        ErrorTranslator::raise(&m_wrapper);
}

} // namespace vediv::firebird
