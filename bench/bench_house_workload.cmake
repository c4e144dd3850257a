# The house workload: one process per variant (see house_workload/house_workload.cpp).
add_executable(house_workload ${CMAKE_CURRENT_LIST_DIR}/house_workload/house_workload.cpp)
larkwood_link_engine(house_workload)
# Its generator against the workload's published numbers: a quick check, run with the tests.
add_test(NAME house_workload_content
         COMMAND house_workload --check-content ${CMAKE_CURRENT_LIST_DIR}/house_workload/content.json)
# The routines and tweens over the whole run: it fails when the increments or the nodes' places
# disagree with the workload's figures.
add_test(NAME house_workload_logic COMMAND house_workload --variant logic)
# The same with two copies of the routines and tweens: twice the increments, the same places.
add_test(NAME house_workload_logic_scaled COMMAND house_workload --variant logic --scale 2)
