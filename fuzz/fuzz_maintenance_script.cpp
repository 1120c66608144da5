// The maintenance service's answer: the script is read for the database it names and what it asks for. A
// named database is only ever a bare file name inside the database folder.
#include "FuzzSupport.h"

#include "store/DataRoot.h"
#include "sync/MaintenanceScriptText.h"
#include "json/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString script;
    try {
        script = LerObjetoJson(Entrada(data, size)).getString(QStringLiteral("script"));
    } catch (const AppError&) {
        return 0;
    }
    const TScriptManutencao lido = LerScriptManutencao(script);
    if (!script.contains(lido.texto)) Violacao("o texto do script não vem do script");
    if (lido.banco && DataRoot::NomeArquivoSeguro(*lido.banco)) {
        const QString& nome = *lido.banco;
        if (nome.contains('/') || nome.contains('\\') || nome == QLatin1String("..") ||
            nome.contains(QChar(0)))
            Violacao("um nome de banco que sai da pasta foi aceito");
    }
    return 0;
}
