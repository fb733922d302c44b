/*
 * Rethrows a stored exception to read its class, status code and message into the Failure that
 * translateFailure works from. The handlers are tried from top to bottom, and the first match
 * decides the kind.
 */
#include "errors/FailureClassification.h"

#include "core/Exceptions.h"

namespace vediv::errors {

Failure classifyFailure(std::exception_ptr failure)
{
    // A null pointer gives the default Failure: kind Other, code 0, empty text.
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const EIBInterBaseError &e) {
        return {FailureKind::InterBase, e.errorCode(), e.message()};
    } catch (const EFDException &e) {
        return {FailureKind::FDException, e.statusCode(), e.message()};
    } catch (const EDatabaseError &e) {
        return {FailureKind::DatabaseError, 0, e.message()};
    } catch (const EConvertError &e) {
        return {FailureKind::ConvertError, 0, e.message()};
    } catch (const EAccessViolation &e) {
        return {FailureKind::AccessViolation, 0, e.message()};
    } catch (const EStructureError &e) {
        return {FailureKind::Other, e.statusCode(), e.message()};
    } catch (const Exception &e) {
        return {FailureKind::Other, 0, e.message()};
    } catch (const std::exception &e) {
        return {FailureKind::Other, 0, QString::fromUtf8(e.what())};
    } catch (...) {
    }
    return {};
}

} // namespace vediv::errors
