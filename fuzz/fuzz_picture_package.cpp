// The picture packages of the media downloads: the first input byte is the package size ("2" or "3"), the
// rest the body. A package is refused with AppError or split into parts that add up to the body.
#include "FuzzSupport.h"

#include "sync/MediaStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString tamanho = QString(QLatin1Char(char(data[0])));
    const QByteArray corpo = Entrada(data + 1, size - 1);
    try {
        const std::optional<PacoteImagem> pacote = AbrirPacote(corpo, tamanho);
        if (!pacote) return 0;
        const qsizetype cabecalho = tamanho == QLatin1String("3") ? 16 : 8;
        if (cabecalho + pacote->thumbMed.size() + pacote->thumb.size() + pacote->imagem.size() !=
            corpo.size())
            Violacao("as partes do pacote não somam o corpo");
    } catch (const AppError&) {
    }
    return 0;
}
