1 + 2 * 3
--- expect
result Integer 7
