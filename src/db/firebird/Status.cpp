#include "db/firebird/Status.h"

#include "db/firebird/Client.h"
#include "db/firebird/ErrorTranslator.h"
#include "errors/StatusCodes.h"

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

bool Status::connectionLost() const
{
    if (!failed())
        return false;
    // getErrors is a const call of the status, but the interface does not say so.
    auto &wrapper = const_cast<Firebird::CheckStatusWrapper &>(m_wrapper);
    return ErrorTranslator::kindOf(ErrorTranslator::codesOf(wrapper.getErrors())) == errors::StatusKind::ConnectionLost;
}

void Status::check()
{
    if (failed())
        ErrorTranslator::raise(&m_wrapper);
}

} // namespace vediv::firebird
