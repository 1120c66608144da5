/*
 * Builds the JSON text expected for one complete order, in a short and a full form, so that a test
 * can compare the whole document at once. Both forms share one template, and the full one only
 * fills two extra gaps, one among the order's fields and one among the item's. The comparison is
 * exact: a change of key order or number format in the writer has to be repeated here.
 */
#pragma once

#include <QString>

// The document of OrderFixture::pedidoCompleto, written by hand from the key tables: the customer order
// number PC"1'\ comes out as the JSON string PC\"1'\\, amounts as their shortest decimal text.
// 100 gross, 5 % order discount: unit 95; 12 units: 1140.
inline QString DocumentoEsperado(bool completo, int codigo) {
    QString documento = QStringLiteral(
        R"({"CODIGO":%1,"NUM_PV":"","CODCLI_PV":501,"CODCLITAB_PV":1,"NUMPEDCLI_PV":"PC\"1'\\",)"
        R"("EMISSAO_PV":"02/01/2026","DTDIGIT_PV":"02/01/2026 10:00:00","TIPO_PV":"1","DESCTO_PV":5,)"
        R"("PDESCTO_TAB_PV":0,"REPRES_PV":7,"PREPOSTO_PV":3,"COMISSFAT_PV":4,"COMISSREC_PV":3,)"
        R"("COMISFATP_PV":1.8,"COMISRECP_PV":1.2,"OBS_PV":"Entregar à tarde","TPFRETE_PV":"1",)"
        R"("TABELA_PRECOS_PV":1,"PRAZOPAGTO_PV":2,"TOTAL":1140,"BLOQUEIO_PV":"R",%2"GERENTE":false,)"
        R"("LATITUDE":-23.5,"LONGITUDE":-46.625,"TRANSP_PV":9,"CODCLI_REM_PV":502,"MARCA_PV":"M1",)"
        R"("PRONTAENTREGA":0,"PRIORIDADE_PV":"2","TIPOLOGIN":"R","VERSAO_APP":"2.0.48",)"
        R"("ITENS":[{"PEDIDO_IT":"","ITEM_IT":"001","PROD_IT":"REF1","PADRON_IT":"002",)"
        R"("DTENTREGA_IT":"02/01/2026","SIT_IT":"B","MARCA_IT":"",%3"PRECO_IT":100,"MULTGRADE_IT":2,)"
        R"("PRECO_BRUTO_IT":100,"VALOR_BRUTO_IT":0,"PDESCTO_IT":0,"VRDESCTO_IT":0,"TP_COMIS_IT":"P",)"
        R"("PERC_COMIS_IT":5,"VR_COMIS_IT":0,"PRLIQ_IT":1140,"PRODCLI_IT":"REF1",)"
        R"("GRADE_IT":[{"TAM_IT":"34","QTPED_IT":1},{"TAM_IT":"35","QTPED_IT":2},{"TAM_IT":"36","QTPED_IT":2},)"
        R"({"TAM_IT":"37","QTPED_IT":1},{"TAM_IT":"38","QTPED_IT":0},{"TAM_IT":"39","QTPED_IT":0}],)"
        R"("PERSONALIZACAO_IT":[{"TIPO":"A","IDENTIF":"FR","MPRIMA":1,"COR":"02"}]}],)"
        R"("PARCELAS":[{"PEDVENDA_PP":"","DIAS_PP":30},{"PEDVENDA_PP":"","DIAS_PP":60},)"
        R"({"PEDVENDA_PP":"","DIAS_PP":90}]})");
    // Each arg call fills the lowest marker left, so the calls must stay in the order code, order
    // fields, item fields. The inserted pieces end with their own comma, so the short form can put
    // in an empty string and still be valid JSON.
    return documento.arg(codigo)
        .arg(completo ? QStringLiteral(R"("QTDE_TOTAL_PV":12,"SITUACAO_PV":"A",)") : QString())
        .arg(completo
                 ? QStringLiteral(R"("UNIT_IT":95,"TOTAL_IT":1140,"QTDE_IT":6,"VRABAT_IT":0,"PROMO_IT":0,)"
                                  R"("PROMOPROD_IT":0,"DESCTOPED_IT":5,"DESCTABPED_IT":0,)")
                 : QString());
}
