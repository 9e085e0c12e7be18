-- The goods items whose certificate has run out by the report date: an item with a certificate
-- number whose end date is on or before the period's last day (by the end of that day the
-- certificate no longer covers the goods). An item without a certificate number has nothing
-- to expire. The category is the grouping; the rows of one category come together by the sort.
select kat.kat_name, tovar.tovar_name, izmer.izmer_name, tovar.cena_rozn_sprav, tovar.certificate, tovar.cert_end_date
from tovar left outer join kat on tovar.kat_number=kat.kat_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
where tovar.certificate<>'' and tovar.cert_end_date is not null and tovar.cert_end_date<=@end_date@
