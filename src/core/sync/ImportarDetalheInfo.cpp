// Captions placed on detail pictures, each with a marker tinted in its colour.
#include "CatalogImporter.h"
#include "PlaceholderPictures.h"

#include "app/uFuncoes.h"

#include <QBuffer>
#include <cmath>

namespace {
// The order sets parameters 1 to 14, and the marker picture follows as 15. COR_IF is stored here
// as a number and read again to tint that picture.
constexpr Coluna kDetalheInfo[] = {{"codigo", "COD_IF", Leitura::Inteiro},
                                   {"cor", "COR_IF", Leitura::Numero},
                                   {"cor_caixa", "COR_CAIXA_IF", Leitura::Numero},
                                   {"cor_font", "COR_FONT_IF", Leitura::Numero},
                                   {"caixa_largura", "CAIXA_LARGURA_IF", Leitura::Numero},
                                   {"caixa_altura", "CAIXA_ALTURA_IF", Leitura::Numero},
                                   {"tamanho", "TAMANHO_IF", Leitura::Numero},
                                   {"detalhe", "DETALHE_IF", Leitura::Inteiro},
                                   {"posx", "POSX_IF", Leitura::Numero},
                                   {"posy", "POSY_IF", Leitura::Numero},
                                   {"texto", "TEXTO_IF"},
                                   {"titulo", "TITULO_IF"},
                                   {"alinhamento", "ALINHAMENTO_IF", Leitura::Inteiro},
                                   {"font_size", "FONT_SIZE_IF", Leitura::Inteiro}};
constexpr Fixo kMarcador[] = {{"marcador", "?"}};

// The marker in the caption's colour (0xRRGGBB), every pixel keeping its own opacity.
QByteArray marcador(double cor) {
    QImage imagem = ImagemMarcador();
    // The fraction is dropped and only the low 24 bits are kept, so 16711680.9 becomes 0xFF0000,
    // red, and -1 becomes 0xFFFFFF, white. Going through qint64 first keeps the conversion of a
    // negative value defined.
    RecolorirBitmap(imagem, QRgb(0xFF000000u | (quint32(qint64(std::trunc(cor))) & 0xFFFFFFu)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}
} // namespace

// Deletes the captions whose codes come as comma-separated text, by turning them into a JSON array
// for one statement. "3, 7,,9" becomes "[3,7,9]".
void CatalogImporter::RemoverDetalheInfo(const QString& Values) {
    QByteArray lista = "[";
    for (const QString& item : Values.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 codigo = item.trimmed().toLongLong(&ok);
        // Thrown while the list is still being built, so one bad code means nothing is deleted. An
        // item of blanks only, as in "3, ,7", is not skipped by the split and ends here too.
        if (!ok) throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(item.trimmed()));
        lista += (lista.size() > 1 ? "," : "") + QByteArray::number(codigo);
    }
    // Only the opening bracket is there, so no code was given.
    if (lista.size() == 1) return;
    lista += ']';
    SqlStatement(FHandle,
                 QStringLiteral(
                     "delete from padronizacaodetalheinfo where codigo in (select value from json_each(?))"),
                 &FLog)
        .bind(1, QByteArrayView(lista))
        .exec();
}

void CatalogImporter::ImportarDetalheInfo(const JsonArrayView& json, bool UpdateProgress) {
    // One upsert is prepared and reused for each caption, so a caption sent again replaces its
    // earlier values, marker included.
    SqlStatement gravar(FHandle, SqlUpsert("padronizacaodetalheinfo", kDetalheInfo, kMarcador), &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        const int i = VincularColunas(gravar, 1, e, kDetalheInfo);
        // `i` is the first parameter after the mapped columns. The marker is drawn anew for each
        // caption, because its colour may have changed.
        gravar.bindBlob(i, marcador(e.getDouble(QLatin1String("COR_IF")))).exec();
        progresso.avancar();
    });
}
