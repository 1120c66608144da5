/*
 * Fills the factory database with fixed data for the printed order, saves orders in it, and turns
 * the PDFs made from them back into text and pictures. The constructor's rows come first, since
 * the saved orders refer to them. From there a test saves an order, hands the returned code to
 * imprimir and passes the resulting path to paginas or guardarImagens. Thumbnails and logo are
 * drawn and encoded in memory, so no image files are needed.
 */
#include "PedidoImpressoFixture.h"

#include "PdfTestTools.h"
#include "orders/GravarPedido.h"
#include "printing/uDMImpressao.h"
#include "store/Database.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace {

QByteArray Codificar(const QImage& imagem, const char* formato) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to take it from.
    imagem.save(&buffer, formato);
    return dados;
}

// A small shoe-like drawing in a colour of its own, so each variant has a different picture.
QByteArray Miniatura(int variante) {
    QImage imagem(120, 90, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Steps the hue by 37 degrees: variant 3 gets 111, variant 20 gets 740 % 360 = 20. As 37 and
    // 360 share no factor, a hue repeats only after 360 variants.
    p.setBrush(QColor::fromHsv((variante * 37) % 360, 160, 200));
    p.drawRoundedRect(QRectF(12, 38, 96, 30), 14, 14);
    p.drawRoundedRect(QRectF(12, 20, 40, 40), 10, 10);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(12, 66, 96, 6));
    p.end();
    return Codificar(imagem, "JPG");
}

} // namespace

QByteArray PedidoImpressoFixture::Logo() {
    // Needs an alpha channel for the transparent background, which PNG can store and JPEG cannot.
    QImage imagem(360, 96, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 140));
    p.drawEllipse(QRectF(8, 8, 80, 80));
    p.setBrush(QColor(230, 140, 30));
    p.drawRoundedRect(QRectF(100, 30, 240, 36), 8, 8);
    p.end();
    return Codificar(imagem, "PNG");
}

PedidoImpressoFixture::PedidoImpressoFixture() {
    // Customer 1 gets two addresses, and the first test expects the one of type '00' although the
    // '01' row has the lower code. Accents, "ñ" and "º" are there on purpose, as the tests check
    // how each is printed.
    sql(QStringLiteral(
        "insert into filial (id, nome, endereco, numero, bairro, cep, cidade, uf, cnpj, inscricao, fone) "
        "values "
        "(1, 'Calçados Exemplo Ltda', 'Av. das Indústrias', '1500', 'Distrito Sul', '93300-000', "
        "'Novo Hamburgo', 'RS', '12.345.678/0001-90', '1234567890', '(51) 3500-0000');"
        "insert into clientegrupo (codigo, nome) values ('G1', 'Lojas de Rua');"
        "update cliente set nome = '  Peña Calçados º1  ', fone = '(11) 4000-1000', email = "
        "'compras@pena.com.br', "
        "grupo = 'G1' where codigo = 1;"
        "insert into clienteendereco (codigo, cliente, tipo, rua, numero, bairro, cep, cidade, uf) values "
        "(1, 1, '01', 'Rua da Cobrança', '9', 'Centro', '01000-000', 'São Paulo', 'SP');"
        "insert into clienteendereco (codigo, cliente, tipo, rua, numero, bairro, cep, cidade, uf) values "
        "(2, 1, '00', 'Rua São João', '120', 'Centro', '01010-000', 'São Paulo', 'SP');"
        "update referencia set nome = 'Sapato Conforto Ação' where referencia = 'REF1';"
        "update tabelaprecoprods set preco = 100 where codigo = 1;"
        "update tabelaprazo set percacrescimo = 0 where codigo = 2"));
    for (int v = 3; v <= 20; ++v) {
        SqlQuery q(FDb,
                   QStringLiteral("insert into padronizacao (codigo, ativo, descricao, produto, padroniz, "
                                  "personalizavel, personalizacoes, thumb) "
                                  "values (:codigo, 1, :descricao, 'REF1', :padroniz, 0, '', :thumb)"));
        QVariant thumb = Miniatura(v);
        // A QVariant built from a type alone is null but still known as a byte array.
        if (v == 19) thumb = QVariant(QMetaType(QMetaType::QByteArray));
        if (v == 20) thumb = QByteArray("not a picture");
        q.bind(QStringLiteral("codigo"), 100 + v)
            .bind(QStringLiteral("descricao"), QStringLiteral("Cor Número %1").arg(v))
            .bind(QStringLiteral("padroniz"), QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')))
            .bind(QStringLiteral("thumb"), thumb)
            .exec();
    }
    // An update adds no rows, so codes 15 and 16 have to be there already. Their pictures equal
    // those of variants "015" and "016", drawn from the same numbers, which matters when the
    // images in a file are counted.
    for (int v : {15, 16}) {
        SqlQuery q(FDb, QStringLiteral("update padronizacao set thumb = :thumb where codigo = :codigo"));
        q.bind(QStringLiteral("thumb"), Miniatura(v)).bind(QStringLiteral("codigo"), v).exec();
    }
}

// Dates, customer number and discount are fixed so that tests can compare whole printed lines.
// Each item comes to (1 + 2 + 2 + 1) * 2 = 12 pairs. The first order saved in a fresh fixture is
// expected to get code 1.
int PedidoImpressoFixture::gravarPedido(const QStringList& variantes, int cliente) {
    auto pedido = novoPedido(2);
    pedido->Cliente.Load(cliente);
    pedido->Emissao = QDate(2026, 1, 2);
    pedido->setPrevisaoEntrega(QDate(2026, 2, 15));
    pedido->NumeroCliente = QStringLiteral("PC-77");
    pedido->setDesconto(5);
    for (const QString& v : variantes) {
        TListaCompraItem& item = adicionarItem(*pedido, v, {1, 2, 2, 1}, 2);
        item.CodigoMarca = QStringLiteral("M1");
        item.Marca = QStringLiteral("Marca Um");
        // The settings test reads these choices back as "Frente Couro Branco". An item without
        // personalizations passes through the loop unchanged.
        for (TPersonalizacao& p : item.Personalizacoes) {
            p.Material = 1;
            p.Cor = QStringLiteral("02");
        }
    }
    for (int dias : {30, 60, 90})
        pedido->Parcelas().Add({0, dias});
    // Both run once items, discount and installments are set, and before the save, so that they
    // cover the complete order.
    pedido->CalculaTotal();
    pedido->CalcularQuantidade();
    GravarPedido(*pedido);
    return pedido->Codigo;
}

int PedidoImpressoFixture::gravarPedido(int itens, int cliente) {
    QStringList variantes;
    // Stays within "001" to "018": item 18 (i = 17) gets "018" and item 19 starts again at "001".
    // The variants without a usable picture, "019" and "020", are reached only by naming them.
    for (int i = 0; i < itens; ++i)
        variantes << QStringLiteral("%1").arg(i % 18 + 1, 3, 10, QLatin1Char('0'));
    return gravarPedido(variantes, cliente);
}

QString PedidoImpressoFixture::imprimir(const QList<int>& pedidos, const QString& nome,
                                        const QByteArray& logo) {
    const QString arquivo = FPasta.filePath(nome);
    GravarPedidosImpressos(*FDm, logo, pedidos, arquivo);
    return arquivo;
}

QStringList PedidoImpressoFixture::paginas(const QString& arquivo) {
    // pdftotext ends each page with a form feed, so two pages split into three parts and the blank
    // last one is dropped. Only one part goes, so a blank last page still counts.
    QStringList paginas = PdfToText(arquivo).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

void PedidoImpressoFixture::guardarImagens(const QString& arquivo, const QString& nome) {
    const QString pasta = QStringLiteral(TRELVANOMIST_BUILD_DIR) + QStringLiteral("/printing-renders");
    QDir().mkpath(pasta);
    const int total = int(paginas(arquivo).size());
    // Pages count from 1. The result of PdfToPng is ignored, so a rendering that fails does not
    // fail the test.
    for (int i = 1; i <= total; ++i)
        PdfToPng(arquivo, i, 100, QStringLiteral("%1/%2-%3.png").arg(pasta, nome).arg(i));
}

int Ocorrencias(const QString& texto, const QString& trecho) {
    // Overlapping matches count too: "aa" occurs twice in "aaa".
    return int(texto.count(trecho));
}
