/*
 * Prints an order as a PDF in two steps that share the FSessoes map. The first checks the gateway
 * session and the order, then stores factory and order number under a random key. The second takes
 * that key, reads the order again from the world and lays it out as text lines. FMutex guards the
 * map, since both calls and clear touch it.
 */
#include "gateway/OrderReport.h"

#include "gateway/OrderSituations.h"
#include "media/SimplePdf.h"

#include <QRandomGenerator>

namespace servers {

OrderReport::OrderReport(const WorldStore& world, const GatewayAccess& access)
    : FWorld(world)
    , FAccess(access) {}

void OrderReport::registerRoutes(Router& router) {
    router.get(GatewayReportRoute(QStringLiteral("pedido/gerarpdfpedido")),
               [this](const HttpRequest& r) { return gerar(r); });
    router.get(GatewayReportRoute(QStringLiteral("reports/index\\.php/reportpedido/imprimir")),
               [this](const HttpRequest& r) { return imprimir(r); });
}

// Forgets all report sessions. Keys handed out earlier then get a 401, and the client has to
// prepare the document again.
void OrderReport::clear() {
    std::lock_guard lock(FMutex);
    FSessoes.clear();
}

HttpReply OrderReport::gerar(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString numero = request.param(QStringLiteral("pedido"));
    const bool existe = FWorld.read([&](const DemoWorld& w) {
        const QList<DemoPedidoHistorico>& pedidos = w.fabrica(fabrica)->pedidos;
        return std::any_of(pedidos.begin(), pedidos.end(),
                           [&](const DemoPedidoHistorico& p) { return p.numero == numero; });
    });
    if (!existe) throw HttpError(404, QStringLiteral("unknown order"));
    // "rel" followed by 64 random bits as 16 hexadecimal digits, padded with zeros, so every key
    // is 19 characters long.
    const QString sessao =
        QStringLiteral("rel%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // Taken after the world read has finished, so the two are not held together.
    std::lock_guard lock(FMutex);
    FSessoes.insert(sessao, {fabrica, numero});
    return HttpReply::json(QJsonObject{{QStringLiteral("sessao"), sessao}});
}

HttpReply OrderReport::imprimir(const HttpRequest& request) {
    // The entry is copied out under the lock, which is released before the slower work of building
    // the PDF. It also stays in the map, so the same key can print again.
    QPair<int, QString> pedido;
    {
        std::lock_guard lock(FMutex);
        const auto it = FSessoes.constFind(request.param(QStringLiteral("sessao")));
        if (it == FSessoes.constEnd()) throw HttpError(401, QStringLiteral("unknown report session"));
        pedido = *it;
    }
    // The first capture of the route is the factory code in the path, and it must agree with the
    // factory the key was made for.
    if (request.captures.value(0).toInt() != pedido.first)
        throw HttpError(401, QStringLiteral("report session of another factory"));
    const bool comObs = request.param(QStringLiteral("imprimirobs")) == QLatin1String("true");
    const QByteArray pdf = FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(pedido.first);
        const DemoPedidoHistorico& p =
            *std::find_if(f.pedidos.begin(), f.pedidos.end(),
                          [&](const DemoPedidoHistorico& x) { return x.numero == pedido.second; });
        const DemoCliente* c = f.cliente(p.cliente);
        QStringList linhas = {
            f.nome, QStringLiteral("Cliente: %1").arg(c ? c->nome : QString()),
            QStringLiteral("Emissão: %1   Situação: %2")
                .arg(p.emissao.toString(QStringLiteral("dd/MM/yyyy")), NomeSituacao(p.situacao)),
            QString()};
        // One line per item, with the pairs of all sizes added up; the split by size is not
        // printed.
        for (const DemoItemHistorico& item : p.itens) {
            int pares = 0;
            for (const auto& tamanho : item.grade)
                pares += tamanho.second;
            linhas.append(QStringLiteral("%1 / %2   %3 pares x R$ %4")
                              .arg(item.produto, item.padroniz)
                              .arg(pares)
                              .arg(ValorBrasileiro(item.preco)));
        }
        linhas.append(QString());
        linhas.append(QStringLiteral("Total de pares: %1   Total: R$ %2")
                          .arg(p.pares())
                          .arg(ValorBrasileiro(p.total())));
        // With `imprimirobs` set, an order without a customer number still gets no extra line.
        if (comObs && !p.numeroCliente.isEmpty())
            linhas.append(QStringLiteral("Pedido do cliente: %1").arg(p.numeroCliente));
        return SimplePdf(QStringLiteral("Pedido %1").arg(p.numero), linhas);
    });
    return HttpReply::bytes(pdf, "application/pdf");
}

} // namespace servers
