#include "ConsultaColunas.h"

TGradeConsulta GradePedidos() {
    return {{Coluna(QStringLiteral("Situação"), QStringLiteral("SIT"), 85),
             Coluna(QStringLiteral("Número"), QStringLiteral("NUM_PV"), 95),
             Coluna(QStringLiteral("Emissão"), QStringLiteral("EMISSAO_PV"), 100),
             Coluna(QStringLiteral("Cliente"), QStringLiteral("CLIENTE_PV"), 350),
             Coluna(QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 240),
             Coluna(QStringLiteral("Pares"), QStringLiteral("PARES"), 90, QStringLiteral("0")),
             Coluna(QStringLiteral("Total"), QStringLiteral("TOTAL"), 140, FormatoMoeda, true)},
            3};
}

TGradeConsulta GradeDuplicatas() {
    return {{Coluna(QStringLiteral("Número"), QStringLiteral("NUMERO"), 80),
             Coluna(QStringLiteral("Ordem"), QStringLiteral("ORDEM"), 75),
             Coluna(QStringLiteral("Cliente"), QStringLiteral("NOME"), 100),
             Coluna(QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), 110),
             Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), 140, FormatoMoeda, true),
             Coluna(QStringLiteral("Obs"), QStringLiteral("OBS"), 50)},
            2};
}

TGradeConsulta GradeContaCorrente() {
    return {{Coluna(QStringLiteral("Data"), QStringLiteral("DATA"), 110),
             Coluna(QStringLiteral("Docto"), QStringLiteral("DOCTO"), 75),
             Coluna(QStringLiteral("Descrição"), QStringLiteral("DESC"), 100),
             Coluna(QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 110, FormatoMoeda, true),
             Coluna(QStringLiteral("Débito"), QStringLiteral("DEBITO"), 110, FormatoMoeda, true),
             Coluna(QStringLiteral("Saldo"), QStringLiteral("SALDO"), 110, FormatoMoeda, true)},
            2};
}
