/*
 * Builds the ordered list of SQL scripts that create the manager database's tables and then extend
 * them. Each entry carries a version text, a description and one statement, which may be split
 * over several strings. Later scripts alter or fill tables that earlier ones create, so the list
 * works only when run from first to last. The list is built on the first call and handed out by
 * const reference, so callers share one unchanging copy.
 */
#include "uVXUpdateList.h"

// Scripts of the manager database. A script's position is its code in `atualizacoes`: never reorder or
// remove one, only append.
const TVXUpdateList& ListaGerenciador() {
    // The lambda runs once, when the function is first called; C++ makes the initialisation of a
    // local static thread-safe, so concurrent first callers still get a single list.
    static const TVXUpdateList lista = [] {
        TVXUpdateList l;
        TVXUpdateCollection& s = l.List;
        // One SQL line per source line keeps each table readable.
        // clang-format off
        s.Add("2.0.0", "Cria a tabela de fabrica",
              {"CREATE TABLE fabrica (",
               "  codigo integer PRIMARY KEY NOT NULL,",
               "  fabrica text NOT NULL,",
               "  codrepresfabrica integer NOT NULL,",
               "  siglarepresfabrica text NOT NULL,",
               "  webservice text,",
               "  tipo text NOT NULL,",
               "  logo blob,",
               "  caminhobanco text NOT NULL,",
               "  inativo boolean,",
               "  webservicelocal text,",
               "  cnpj text,",
               "  comissfat numeric(8,2),",
               "  comissrec numeric(8,2),",
               "  background blob",
               ")"});
        // `vupdate` is the one stamp column here and may be NULL; a later script of this list
        // empties it.
        s.Add("2.0.0", "Cria a tabela de representante",
              {"CREATE TABLE representante (",
               "  codigo integer PRIMARY KEY NOT NULL,",
               "  nome text NOT NULL,",
               "  cnpj text NOT NULL,",
               "  senha text NOT NULL,",
               "  comissfat numeric(8,2),",
               "  comissrec numeric(8,2),",
               "  vupdate varchar(32)",
               ")"});
        s.Add("2.0.0", "Cria a tabelad de Proxy",
              {"CREATE TABLE proxy (",
               "  id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,",
               "  servidor VARCHAR(20),",
               "  porta INTEGER,",
               "  ativar_proxy BOOLEAN",
               ")"});
        // ADD COLUMN without a default leaves NULL in the rows already stored, so code that reads
        // this or the other added columns has to accept NULL.
        s.Add("2.0.13", "Cria o campo cor no gerenciador", {"ALTER TABLE fabrica ADD COLUMN cor VARCHAR(7);"});
        // `codigo` alone remains the primary key, so a factory code has one row and can belong to
        // one `representante` at a time.
        s.Add("2.0.13", "Cria o campo representante em fabrica",
              {"ALTER TABLE fabrica ADD COLUMN representante integer;"});
        // Touches just the people already stored; on a new database the table is still empty at
        // this point and the statement changes nothing.
        s.Add("2.0.13", "Atualizar o campo vupdate do representante para forcar uma atualizacao da lista de fabricas",
              {"update representante set vupdate=''"});
        // The key on `cnpj` keeps one row per login: a second plain insert of the same value is
        // refused.
        s.Add("2.0.13", "Cria a tabela historico de login",
              {"CREATE TABLE login_hist (",
               "  cnpj VARCHAR(14),",
               "  PRIMARY KEY (cnpj)",
               ")"});
        s.Add("2.0.13", "Cria a tabela config",
              {"CREATE TABLE config (",
               "  id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,",
               "  proxy_servidor VARCHAR(20),",
               "  proxy_porta INTEGER,",
               "  proxy_ativo BOOLEAN,",
               "  login_historico BOOLEAN,",
               "  login_usuario varchar(14)",
               ")"});
        // Creates the row that holds the settings. `proxy_porta` is not listed and so starts as
        // NULL, while the proxy starts off and the login history on.
        s.Add("2.0.13", "Configuração padrao",
              {"insert into config (proxy_servidor,proxy_ativo,login_historico,login_usuario) values ('',0,1,'')"});
        s.Add("2.0.14", "Cria o campo cor_icone", {"ALTER TABLE fabrica ADD COLUMN cor_icone VARCHAR(7);"});
        s.Add("2.0.14", "Cria o campo cor_texto", {"ALTER TABLE fabrica ADD COLUMN cor_texto VARCHAR(9);"});
        s.Add("2.0.15", "Cria o campo cor_menu", {"ALTER TABLE fabrica ADD COLUMN cor_menu VARCHAR(9);"});
        s.Add("2.0.17", "Cria o campo trelvanomist na tabela Fabrica",
              {"ALTER TABLE fabrica ADD COLUMN trelvanomist integer;"});
        s.Add("2.0.20", "Cria o campo download na tabela Fabrica", {"ALTER TABLE fabrica ADD COLUMN download integer;"});
        // Must come after the script that adds `download`. It fills the rows present at that
        // moment; a factory inserted later gets NULL unless its insert names the column.
        s.Add("2.0.20", "Define o valor padrao para o campo download na tabela de fabrica",
              {"update fabrica set download=1"});
        // AUTOINCREMENT keeps the id of a deleted row from being given out again, and an insert
        // that omits `enviado` stores false.
        s.Add("2.0.21", "Criação da tabela log_acesso",
              {"CREATE TABLE log_acesso (",
               "  id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,",
               "  usuario INTEGER,",
               "  mv INTEGER,",
               "  horario DATETIME,",
               "  enviado BOOLEAN DEFAULT false",
               ")"});
        s.Add("2.0.22", "Criação da tabela log_erros",
              {"CREATE TABLE log_erros (",
               "  id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,",
               "  usuario INTEGER,",
               "  mv INTEGER,",
               "  horario DATETIME,",
               "  mensagem TEXT,",
               "  enviado BOOLEAN DEFAULT false",
               ")"});
        s.Add("2.0.22", "Criação do campo Atualizando em Fabrica",
              {"ALTER TABLE fabrica ADD COLUMN atualizando boolean;"});
        s.Add("2.0.25", "Criação do campo Sincronizando em Fabrica",
              {"ALTER TABLE fabrica ADD COLUMN sincronizando boolean;"});
        // The three scripts of this version are independent of each other, but each needs its
        // table from the 2.0.13 group.
        s.Add("2.0.34", "Cria o campo login_senha na tabela Config", {"ALTER TABLE config ADD COLUMN login_senha TEXT;"});
        s.Add("2.0.34", "Cria o campo Senha na tabela Login_hist", {"ALTER TABLE login_hist ADD COLUMN senha TEXT;"});
        s.Add("2.0.34", "Cria o campo login_historico_senha na tabela Config",
              {"ALTER TABLE config ADD COLUMN login_historico_senha boolean;"});
        // clang-format on
        return l;
    }();
    return lista;
}
