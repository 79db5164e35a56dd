; comment
12-3 A title
5-0 zero
1-1 last