// What a test needs to know of a reader's result, in the words the old checks used.
#pragma once

#include "Expected.h"

#include <QString>

// 0 for a whole reading, else the 1-based line where the reading stopped.
inline int stoppedAtLine(const core::Expected<void>& read)
{
    return read ? 0 : read.error().line;
}

// Why a reading or saving failed, as the user reads it; empty on success.
inline QString reasonOf(const core::Expected<void>& result)
{
    return result ? QString() : QString::fromStdString(result.error().message);
}

// False only when the file could not be opened at all.
inline bool opened(const core::Expected<void>& read)
{
    return read || read.error().code != core::ErrorCode::CannotOpen;
}
