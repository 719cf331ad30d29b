# cmake -DRAIZ=<src/UI> -P IncludesUmaVia.cmake
cmake_minimum_required(VERSION 3.16)
#
# Fails when a folder of the interface includes one it must not, so the
# window and its pages cannot come to depend on each other again:
# - a page folder is included only by its own page and by the composition;
# - the inspector and the window are included only by themselves and the
#   composition (the navigation state and components are below them);
# - the composition is included by no other folder of the interface.
# An include is read as the compiler finds it: next to the file first, then
# under src/UI; one found in neither (src/Data, src/DovaKit, Qt) is not ours.

if(NOT RAIZ OR NOT IS_DIRECTORY "${RAIZ}")
  message(FATAL_ERROR "RAIZ must name the src/UI folder")
endif()

set(paginas Resumo Carteira Patrimonio Proventos Noticias Avisos)
set(soDaComposicao ${paginas} Inspector Janela Composicao)
# A folder renamed or gone would make its rule pass unseen.
foreach(pasta ${soDaComposicao} Navegacao Componentes)
  if(NOT IS_DIRECTORY "${RAIZ}/${pasta}")
    message(FATAL_ERROR "src/UI/${pasta} is missing: update the rules of ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

file(GLOB_RECURSE arquivos "${RAIZ}/*.h" "${RAIZ}/*.cpp")
set(falhas "")
set(lidos 0)
foreach(arquivo ${arquivos})
  file(RELATIVE_PATH relativo "${RAIZ}" "${arquivo}")
  string(REGEX MATCH "^[^/]+" origem "${relativo}")
  get_filename_component(dir "${arquivo}" DIRECTORY)
  file(STRINGS "${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(linha ${linhas})
    math(EXPR lidos "${lidos} + 1")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" incluido "${linha}")
    if(EXISTS "${dir}/${incluido}")
      get_filename_component(achado "${dir}/${incluido}" ABSOLUTE)
    elseif(EXISTS "${RAIZ}/${incluido}")
      get_filename_component(achado "${RAIZ}/${incluido}" ABSOLUTE)
    else()
      continue()
    endif()
    file(RELATIVE_PATH alvoRelativo "${RAIZ}" "${achado}")
    string(REGEX MATCH "^[^/]+" alvo "${alvoRelativo}")
    if(alvo STREQUAL origem OR origem STREQUAL "Composicao")
      continue()
    endif()
    if(alvo IN_LIST soDaComposicao)
      string(APPEND falhas "\n  src/UI/${relativo}: #include \"${incluido}\" (${origem} may not use ${alvo})")
    endif()
  endforeach()
endforeach()

if(lidos EQUAL 0)
  message(FATAL_ERROR "No #include read under ${RAIZ}")
endif()
if(falhas)
  message(FATAL_ERROR "Includes against the one-way order of src/UI "
    "(pages, inspector and window meet only in Composicao; shared pieces go to "
    "Componentes, navigation state to Navegacao):${falhas}")
endif()
message(STATUS "${lidos} includes under src/UI run one way")
