# Test script: the shipped data/F1.CSV .. F5.CSV must be what the generator makes of the table.
# Arguments: GENERATOR, TABLE, DATA (the shipped folder), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GENERATOR}" "${TABLE}" "${WORK}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the band-plan generator failed (${rc})")
endif()
foreach(n 1 2 3 4 5)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/F${n}.CSV" "${DATA}/F${n}.CSV"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "data/F${n}.CSV is not what the table gives: build the target bandplan-data")
    endif()
endforeach()
