#pragma once

#include "data/DemoData.h"
#include "http/HttpTypes.h"

#include <QJsonObject>
#include <QMap>

namespace servers {

// What the application asks of a catalogue update: the person, the date of each area's last import and
// the customers and price tables it already holds.
struct PedidoAtualizacao {
    QString tipo;
    int repres = 0;
    int preposto = 0;
    QMap<QString, QDateTime> datas; // by parameter ("data_cliente"...); absent or empty: everything
    QList<int> listaClientes;
    QList<int> listaTabelas;
    bool cidadesAtendidas = false;

    // HttpError 400 for a date that is not "dd.MM.yyyy HH:mm:ss" or a list that is not whole numbers.
    static PedidoAtualizacao fromRequest(const HttpRequest& request);
    QDateTime desde(const QString& parametro) const { return datas.value(parametro); }
};

struct DocumentoAtualizacao {
    QJsonObject documento;
    int total = 0;   // records, the application's import progress
    int imagens = 0; // pictures to download
};

// The update document: every member present; the areas with a date carry only what changed since then
// for this person, the tables the application clears on import always come complete.
DocumentoAtualizacao MontarDocumentoAtualizacao(const DemoFactory& fabrica, const PedidoAtualizacao& pedido,
                                                const QDateTime& agora);

} // namespace servers
