#pragma once

#include <QSqlDatabase>
#include <QString>

// Settings (table `configuracoes`) and the key/value cache (table `cache`) of a factory database,
// on whatever connection the calling thread owns.
QString getConfiguracao(const QSqlDatabase& db, const QString& Grupo, const QString& Parametro,
                        const QString& Default);
void setConfiguracao(const QSqlDatabase& db, const QString& Grupo, const QString& Parametro,
                     const QString& Valor);
QString getCache(const QSqlDatabase& db, const QString& Chave, const QString& Default);
void updateCache(const QSqlDatabase& db, const QString& Chave, const QString& Data);
void removeCache(const QSqlDatabase& db, const QString& Chave);
