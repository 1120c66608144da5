#pragma once

#include <QString>
#include <functional>

class TConfig;

// The factory prints its own document of an order: its report service lives beside "mobileservice" on the
// gateway's server.

// The part of the gateway before "mobileservice"; empty when the gateway has no such part.
QString BaseRelatorio(const QString& gateway);

inline const QString MensagemFalhaRelatorio =
    QStringLiteral("Falha ao gerar o pedido. Erro ao conectar com o servidor.");

// Asks the report service for order `pedido` and writes the PDF to `destino` (a temporary file renamed
// over it, so an old document is replaced only by a complete new one). `imprimindo` runs once the
// document is being fetched. Returns empty on success, else why not (never holding a session or URL).
// Runs on a worker thread with a copy of the running configuration.
QString GerarRelatorioPedido(const TConfig& config, const QString& pedido, const QString& destino,
                             const std::function<void()>& imprimindo);
