#pragma once

#include <firebird/Interface.h>

namespace pelvo::db {

template <typename Work> auto translateErrors(Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const Firebird::FbException &e) {
        throw DbError::fromStatus(e.getStatus());
    }
}

} // namespace pelvo::db
