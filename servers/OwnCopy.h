#pragma once

#include <QList>

namespace servers {

// A copy of a locked list for a caller on another thread, with its own buffer. A shared buffer would be
// written in place by the owner's next change once the caller lets go of it, ordered only by the relaxed
// load of Qt's reference count (a race by the C++ memory model, and ThreadSanitizer reports it).
template <typename T> QList<T> ownCopy(const QList<T>& list) {
    return QList<T>(list.cbegin(), list.cend());
}

} // namespace servers
