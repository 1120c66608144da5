#pragma once

#include "app/AppError.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the Qt application object, the input as bytes, and fresh in-memory
// databases with the full schema.

QByteArray Entrada(const uint8_t* data, size_t size);

// A finding the sanitizers would not see: a broken promise of the code under test. Aborts with the text so
// libFuzzer keeps the input.
[[noreturn]] void Violacao(const char* texto);

// A new in-memory factory (or manager) database with the current schema, copied from one built once per
// process; the previous one of the same kind is dropped.
QSqlDatabase FabricaVazia();
QSqlDatabase GerenciadorVazio();
