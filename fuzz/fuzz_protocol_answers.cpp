// The gateway's answers to an upload and to a protocol query.
#include "FuzzSupport.h"

#include "sync/ProtocolRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray corpo = Entrada(data, size);
    try {
        LerRespostaEnvio(corpo);
    } catch (const AppError&) {
    }
    for (const char* tipo : {"C", "V", "P", "E"}) {
        try {
            LerResultado(corpo, QString::fromLatin1(tipo));
        } catch (const AppError&) {
        }
    }
    return 0;
}
