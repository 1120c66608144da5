#pragma once

#include <QImage>
#include <QList>

// The untinted menu icons, drawn once: orders, customers, queries, updates, system.
QList<QImage> IconesMenuPrincipal();
