/*
 * Builds a Motion-JPEG AVI in memory by nesting byte strings. A chunk is finished, length
 * included, before the one that encloses it is made, so no size has to be patched afterwards. One
 * pass over the frames finds the largest, which feeds the header figures; a second writes the
 * frame chunks and their index side by side.
 */
#include "media/MjpegAvi.h"

#include <QtEndian>

namespace servers {

namespace {

void u32(QByteArray& b, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

void u16(QByteArray& b, quint16 v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

QByteArray bloco(const char* id, const QByteArray& dados) {
    QByteArray b(id, 4);
    // The length counts the data alone. Three bytes of data give a length of 3 in a 12-byte chunk:
    // 8 of header, 3 of data and a zero that keeps the next chunk on an even offset.
    u32(b, quint32(dados.size()));
    b += dados;
    if (dados.size() % 2) b += '\0';
    return b;
}

QByteArray lista(const char* tipo, const QByteArray& conteudo) {
    return bloco("LIST", QByteArray(tipo, 4) + conteudo);
}

} // namespace

QByteArray MjpegAvi(const QList<QByteArray>& quadros, int largura, int altura, int fps) {
    quint32 maior = 0;
    for (const QByteArray& q : quadros)
        maior = std::max(maior, quint32(q.size()));

    QByteArray avih;
    // fps must be at least 1. The division truncates, so 30 gives 33333; the stream header below
    // carries the exact rate as fps over 1.
    u32(avih, quint32(1000000 / fps)); // microseconds per frame
    u32(avih, maior * quint32(fps));
    u32(avih, 0);
    u32(avih, 0x10); // has index
    u32(avih, quint32(quadros.size()));
    u32(avih, 0);
    u32(avih, 1);
    u32(avih, maior);
    u32(avih, quint32(largura));
    u32(avih, quint32(altura));
    for (int i = 0; i < 4; ++i)
        u32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u32(strh, 0);
    u32(strh, 1);
    u32(strh, quint32(fps));
    u32(strh, 0);
    u32(strh, quint32(quadros.size()));
    u32(strh, maior);
    u32(strh, 0xFFFFFFFF);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, quint16(largura));
    u16(strh, quint16(altura));

    QByteArray strf;
    u32(strf, 40);
    u32(strf, quint32(largura));
    u32(strf, quint32(altura));
    u16(strf, 1);
    u16(strf, 24);
    strf += QByteArray("MJPG", 4);
    u32(strf, quint32(largura * altura * 3));
    for (int i = 0; i < 4; ++i)
        u32(strf, 0);

    const QByteArray hdrl =
        lista("hdrl", bloco("avih", avih) + lista("strl", bloco("strh", strh) + bloco("strf", strf)));

    QByteArray movi;
    QByteArray idx1;
    quint32 deslocamento = 4; // from the "movi" tag
    for (const QByteArray& q : quadros) {
        const QByteArray pedaco = bloco("00dc", q);
        idx1 += QByteArray("00dc", 4);
        u32(idx1, 0x10); // key frame
        u32(idx1, deslocamento);
        u32(idx1, quint32(q.size()));
        // The step includes header and padding, unlike the size in the index. A 5-byte frame takes
        // 14 bytes, so the chunk after a first one at 4 is at 18.
        deslocamento += quint32(pedaco.size());
        movi += pedaco;
    }
    const QByteArray corpo = QByteArray("AVI ", 4) + hdrl + lista("movi", movi) + bloco("idx1", idx1);
    return bloco("RIFF", corpo);
}

} // namespace servers
