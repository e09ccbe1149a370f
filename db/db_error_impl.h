/*
 * Gives each client call a fresh status, which the scope guard disposes on every exit, and
 * rethrows client exceptions as DbError; the release form reports such a failure as false instead.
 */
#pragma once

#include "db/firebird_client.h"

#include <firebird/Interface.h>

#include <QScopeGuard>

namespace pelvo::db {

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
