# Test script: the shipped reference column files and the map's land outlines (TIERRA.TXT) must
# be what the generator makes of the sources. Arguments: GENERATOR, SOURCES (the folder of the .tsv files), DATA (the shipped
# folder), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GENERATOR}" "${SOURCES}" "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the reference-data generator failed (${rc})")
endif()
file(GLOB made RELATIVE "${WORK}" "${WORK}/*.CSV")
list(LENGTH made count)
if(NOT count EQUAL 41)
    message(FATAL_ERROR "the generator made ${count} column files, 41 expected")
endif()
list(APPEND made TIERRA.TXT)
foreach(name ${made})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${DATA}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "data/${name} is not what the sources give: build the target geo-data")
    endif()
endforeach()
