/*
 * Takes picture bodies apart and writes them to the rows they belong to. Each storing routine
 * looks at the size code: a package goes through AbrirPacote, which cuts it by the lengths at its
 * front, and a single picture is written as it came, with thumbnails made by Miniatura where the
 * code is empty. All writes end in gravar, one update per call. Bad lengths and unreadable
 * pictures throw AppError before the update runs, so the row keeps what it had.
 */
#include "MediaStorage.h"

#include "app/AppError.h"
#include "store/Database.h"

#include <QBuffer>
#include <QtEndian>
#include <cmath>

namespace {
// Boxes the thumbnails are fitted into, not exact sizes: a picture of other proportions comes out
// smaller on one side.
const QSize kMiniaturaMedia(512, 384);
const QSize kMiniatura(256, 192);
constexpr int kQualidade = 80;

// The length at `posicao`: a little-endian double holding a whole number, rounded as the server means it.
qint64 comprimento(const QByteArray& corpo, int posicao) {
    // Reads eight bytes from posicao without a check of its own, so the caller must have made sure
    // they exist; AbrirPacote does so by turning away bodies of 16 bytes or less.
    const quint64 bits = qFromLittleEndian<quint64>(corpo.constData() + posicao);
    double valor;
    std::memcpy(&valor, &bits, sizeof valor);
    // This has to come before the rounding, because llround has no defined result for NaN or for
    // values beyond its range. The upper bound also keeps each length no larger than the body, so
    // the sums in AbrirPacote cannot overflow.
    if (!std::isfinite(valor) || valor < 0 || valor > double(corpo.size()))
        throw AppError(QStringLiteral("Pacote de imagem inválido: comprimento %1 em %2 bytes.")
                           .arg(valor)
                           .arg(corpo.size()));
    // Rounds to the nearest whole number, so a stored 1199.6 gives 1200.
    return std::llround(valor);
}

// The picture format is found from the bytes themselves. Callers rely on the throw to stop before
// they write anything.
QImage lerImagem(const QByteArray& dados) {
    QImage imagem;
    if (!imagem.loadFromData(dados))
        throw AppError(QStringLiteral("Imagem ilegível (%1 bytes).").arg(dados.size()));
    return imagem;
}

// Runs an update with its values bound by name.
void gravar(const QSqlDatabase& db, const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    SqlQuery q(db, sql);
    for (const auto& [nome, valor] : valores)
        q.bind(nome, valor);
    q.exec();
}
} // namespace

std::optional<PacoteImagem> AbrirPacote(const QByteArray& corpo, const QString& Tamanho) {
    // Tested before the size code, so a short body gives nothing even when its code is unknown. It
    // also guarantees that both length fields of a "3" package can be read.
    if (corpo.size() <= 16) return std::nullopt;
    PacoteImagem p;
    if (Tamanho == QLatin1String("2")) {
        const qint64 l1 = comprimento(corpo, 0);
        if (8 + l1 > corpo.size())
            throw AppError(QStringLiteral("Pacote de imagem inválido: miniatura de %1 bytes em %2.")
                               .arg(l1)
                               .arg(corpo.size()));
        // With a body of 1000 bytes and l1 = 200, the thumbnail is bytes 8 to 207 and the picture
        // is the 792 bytes from 208 on.
        p.thumb = corpo.mid(8, l1);
        p.imagem = corpo.mid(8 + l1);
        return p;
    }
    if (Tamanho == QLatin1String("3")) {
        // The lengths come in the order of the parts, medium thumbnail first and small one second;
        // the picture has no length and takes the rest. With 1000 bytes, l1 = 300 and l2 = 100,
        // the parts start at 16, 316 and 416, which leaves 584 bytes for the picture.
        const qint64 l1 = comprimento(corpo, 0), l2 = comprimento(corpo, 8);
        if (16 + l1 + l2 > corpo.size())
            throw AppError(QStringLiteral("Pacote de imagem inválido: miniaturas de %1 e %2 bytes em %3.")
                               .arg(l1)
                               .arg(l2)
                               .arg(corpo.size()));
        p.thumbMed = corpo.mid(16, l1);
        p.thumb = corpo.mid(16 + l1, l2);
        p.imagem = corpo.mid(16 + l1 + l2);
        return p;
    }
    throw AppError(QStringLiteral("Tamanho de pacote desconhecido: %1.").arg(Tamanho));
}

// A 2000x1000 picture in a 256x192 box becomes 256x128. Pictures smaller than the box are enlarged
// to it as well.
QByteArray Miniatura(const QImage& imagem, const QSize& caixa) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "JPG", kQualidade);
    return jpeg;
}

void ImportarMarketingImagem(const QSqlDatabase& db, const QString& ID, const QString& Tamanho,
                             const QByteArray& Stream) {
    // Only the two-part package is stored for this table; any other code leaves the row as it is.
    if (Tamanho != QLatin1String("2")) return;
    const auto pacote = AbrirPacote(Stream, Tamanho);
    if (!pacote) return;
    gravar(db, QStringLiteral("update marketing set thumb = :thumb, imagem = :imagem where codigo = :codigo"),
           {{"thumb", pacote->thumb}, {"imagem", pacote->imagem}, {"codigo", ID}});
}

void ImportarDetalheImagem(const QSqlDatabase& db, const QString& ID, const QString& Tamanho,
                           const QByteArray& Stream) {
    const QString onde = QStringLiteral(" where codigo = :codigo");
    // Codes "F" and "S" touch one column and leave the other alone, and their bytes are stored
    // without being decoded. A code outside this chain changes nothing and raises no error.
    if (Tamanho == QLatin1String("2")) {
        const auto pacote = AbrirPacote(Stream, Tamanho);
        if (pacote)
            gravar(db,
                   QStringLiteral("update padronizacaodetalhe set thumb = :thumb, imagem = :imagem") + onde,
                   {{"thumb", pacote->thumb}, {"imagem", pacote->imagem}, {"codigo", ID}});
    } else if (Tamanho == QLatin1String("F"))
        gravar(db, QStringLiteral("update padronizacaodetalhe set imagem = :imagem") + onde,
               {{"imagem", Stream}, {"codigo", ID}});
    else if (Tamanho == QLatin1String("S"))
        gravar(db, QStringLiteral("update padronizacaodetalhe set thumb = :thumb") + onde,
               {{"thumb", Stream}, {"codigo", ID}});
    else if (Tamanho.isEmpty())
        gravar(db, QStringLiteral("update padronizacaodetalhe set imagem = :imagem, thumb = :thumb") + onde,
               {{"imagem", Stream}, {"thumb", Miniatura(lerImagem(Stream), kMiniatura)}, {"codigo", ID}});
}

void ImportarPadronizacaoImagem(const QSqlDatabase& db, const QString& Prod, const QString& Pad,
                                const QString& Tamanho, const QByteArray& Stream) {
    const QString onde = QStringLiteral(" where produto = :produto and padroniz = :padroniz");
    // The row is found by product and pattern together, so each branch adds its own values to this
    // shared key. The names must match the placeholders in the condition above.
    const QList<QPair<QString, QVariant>> chave = {{"produto", Prod}, {"padroniz", Pad}};
    if (Tamanho == QLatin1String("3")) {
        const auto pacote = AbrirPacote(Stream, Tamanho);
        if (pacote)
            gravar(db,
                   QStringLiteral(
                       "update padronizacao set thumb_med = :media, thumb = :thumb, imagem = :imagem") +
                       onde,
                   chave + QList<QPair<QString, QVariant>>{{"media", pacote->thumbMed},
                                                           {"thumb", pacote->thumb},
                                                           {"imagem", pacote->imagem}});
    } else if (Tamanho == QLatin1String("F"))
        gravar(db, QStringLiteral("update padronizacao set imagem = :imagem") + onde,
               chave + QList<QPair<QString, QVariant>>{{"imagem", Stream}});
    else if (Tamanho == QLatin1String("M"))
        gravar(db, QStringLiteral("update padronizacao set thumb_med = :media") + onde,
               chave + QList<QPair<QString, QVariant>>{{"media", Stream}});
    else if (Tamanho == QLatin1String("S"))
        gravar(db, QStringLiteral("update padronizacao set thumb = :thumb") + onde,
               chave + QList<QPair<QString, QVariant>>{{"thumb", Stream}});
    else if (Tamanho.isEmpty()) {
        // The small thumbnail is made from the medium one, as the server makes them.
        const QByteArray media = Miniatura(lerImagem(Stream), kMiniaturaMedia);
        // Stream is stored unchanged and only the thumbnails are re-encoded. A 2000x1500 picture
        // gives a 512x384 medium thumbnail, which is decoded again and reduced to 256x192.
        gravar(
            db,
            QStringLiteral("update padronizacao set imagem = :imagem, thumb_med = :media, thumb = :thumb") +
                onde,
            chave + QList<QPair<QString, QVariant>>{{"imagem", Stream},
                                                    {"media", media},
                                                    {"thumb", Miniatura(lerImagem(media), kMiniatura)}});
    }
}

void ImportarDetalhe360Imagem(const QSqlDatabase& db, int detalhe, int linha, int coluna,
                              const QByteArray& Stream) {
    // The frame is picked out by all three numbers, detail, row and column. The bytes go in as
    // received, with no thumbnail.
    gravar(db,
           QStringLiteral("update detalhe360 set imagem = :imagem where detalhe = :detalhe and linha = "
                          ":linha and coluna = :coluna"),
           {{"imagem", Stream}, {"detalhe", detalhe}, {"linha", linha}, {"coluna", coluna}});
}
