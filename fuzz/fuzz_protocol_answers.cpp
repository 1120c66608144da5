// The gateway's answers to an upload and to a protocol query.
#include "FuzzSupport.h"

#include "sync/ProtocolRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray corpo = Entrada(data, size);
    try {
        LerRespostaEnvio(corpo);
    } catch (const AppError&) {
    }
    try {
        LerResultado(corpo);
    } catch (const AppError&) {
    }
    return 0;
}
