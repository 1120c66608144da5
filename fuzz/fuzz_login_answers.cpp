// The central service's login answer and factory list, stored in an empty manager database as the login
// refresh stores them.
#include "FuzzSupport.h"

#include "store/ImportacaoLogin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QSqlDatabase db = GerenciadorVazio();
    try {
        const JsonObjectReader json = LerObjetoJson(Entrada(data, size));
        int pessoa = 10;
        if (json.has(QStringLiteral("COD_RE")))
            pessoa =
                ImportarRepresentanteGerencia(db, json, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        if (json.has(QStringLiteral("fabricas")))
            ImportarFabricas(db, json.getJSONArray(QStringLiteral("fabricas")), pessoa,
                             QStringLiteral("97964870000112"), QStringLiteral("10-1"));
    } catch (const AppError&) {
    }
    return 0;
}
