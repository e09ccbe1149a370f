#pragma once

#include "db/db_error.h"
#include "db/firebird_client.h"

#include <firebird/Interface.h>

#include <QScopeGuard>

namespace pelvo::db {

// Runs client calls with a status of their own (`call(Firebird::ThrowStatusWrapper *)`),
// turning the client's failure into DbError. For the data layer's own sources only: it
// brings in the client library's header.
template <typename Call> auto withStatus(Call &&call)
{
    Firebird::ThrowStatusWrapper status(FirebirdClient::master()->getStatus());
    const auto dispose = qScopeGuard([&status] { status.dispose(); });
    try {
        return call(&status);
    } catch (const Firebird::FbException &e) {
        throw DbError::fromStatus(e.getStatus());
    }
}

// The same for releasing server handles, where a failure (the connection is already gone)
// can only be reported: false, and the caller drops its side of the handle.
template <typename Call> bool releaseWithStatus(Call &&call) noexcept
{
    try {
        withStatus(std::forward<Call>(call));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

} // namespace pelvo::db
